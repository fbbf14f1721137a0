#include "ui/transitions/fade_pattern.h"

#include <algorithm>
#include <cmath>

namespace vorn::ui {

float FadePattern::Coverage(float turn, float progress, float softness) {
  // Stretched so that progress 0 leaves every cell clear and 1 covers every cell.
  const float front = progress * (1.0f + softness);
  return std::clamp((front - turn) / softness, 0.0f, 1.0f);
}

FadePattern FadePattern::Wipe() {
  return {"Wipe", [](glm::vec2 place, float) { return place.x; }};
}

FadePattern FadePattern::Circle() {
  return {"Circle", [](glm::vec2 place, float) {
            // The screen is portrait: measure in canvas proportions so the circle stays round.
            const glm::vec2 d = (place - glm::vec2(0.5f)) * glm::vec2(9.0f, 16.0f);
            const float corner = glm::length(glm::vec2(4.5f, 8.0f));
            return std::clamp(glm::length(d) / corner, 0.0f, 1.0f);
          }};
}

FadePattern FadePattern::Dissolve() {
  return {"Dissolve", [](glm::vec2, float random) { return random; }};
}

FadePattern FadePattern::Diagonal() {
  return {"Diagonal", [](glm::vec2 place, float) { return std::clamp((place.x + (1.0f - place.y)) * 0.5f, 0.0f, 1.0f); }};
}

std::vector<FadePattern> FadePattern::Standard() { return {Wipe(), Circle(), Dissolve(), Diagonal()}; }

}  // namespace vorn::ui
