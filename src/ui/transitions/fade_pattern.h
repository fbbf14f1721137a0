#pragma once

#include <glm/glm.hpp>
#include <functional>
#include <string>
#include <vector>

namespace vorn::ui {

// How a full-screen fade covers the screen: each cell of a grid gets its turn, a number in
// [0, 1] from its place (0..1 across and up) and a random draw of its own; the cover sweeps
// through the turns, and a reveal runs the same sweep backwards.
struct FadePattern {
  std::string name;
  std::function<float(glm::vec2 place, float random)> turn;

  // Coverage of a cell with this turn when the fade is at `progress` (0 clear, 1 covered).
  static float Coverage(float turn, float progress, float softness);

  static FadePattern Wipe();      // left to right
  static FadePattern Circle();    // a circle growing from the middle
  static FadePattern Dissolve();  // cells in random order
  static FadePattern Diagonal();  // from the top left corner
  static std::vector<FadePattern> Standard();
};

}  // namespace vorn::ui
