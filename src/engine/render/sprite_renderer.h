#pragma once

#include <glm/glm.hpp>

#include <string>

#include "engine/component.h"

namespace engine {

// World-space picture: an SVG from the assets folder fitted (keeping its proportions) into a
// box of `size` world units centred on the object, scaled and turned with its transform.
// The stylesheet tints the art by class (.body, .belly, .wing, .accent); `color` multiplies.
class SpriteRenderer : public Component {
 public:
  std::string sprite;      // e.g. "art/creatures/kind_0.svg"
  std::string stylesheet;  // CSS text
  glm::vec2 size{1.0f};
  glm::vec4 color{1.0f};
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  bool flipX = false;
  // Degrees by which the art can be turned and look the same (a ring of evenly spaced dashes:
  // 360 / their number), for art that lies within the circle its box holds. Such art, turned,
  // is copied from pictures turned beforehand instead of being turned pixel by pixel each
  // frame. 0: the art has no such symmetry.
  float turnSymmetry = 0.0f;
};

}  // namespace engine
