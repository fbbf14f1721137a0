#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "engine/ui/rect.h"

namespace engine {

// A point of a filled shape with its place in the picture (0..1 across, 0..1 down).
struct FillVertex {
  glm::vec2 position;
  glm::vec2 uv;
};

// The part of a screen rectangle (y down) a radial fill shows, as a fan around the centre:
// the first vertex is the centre. The sweep starts at the origin (0 bottom, 1 right, 2 top,
// 3 left) and covers `amount` of a full turn, measured in the rectangle's own proportions so
// that an eighth reaches a corner. Empty for nothing, the four corners for a full turn.
std::vector<FillVertex> RadialFillFan(const ui::Rect& rect, float amount, int origin, bool clockwise);

// Area of a fan made by RadialFillFan (for checks).
float FanArea(const std::vector<FillVertex>& fan);

}  // namespace engine
