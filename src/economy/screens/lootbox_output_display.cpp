/*
 * Moves one reward card from where it was placed to its landing spot, growing it on the way;
 * Initialise fixes the start and OnUpdate follows the curve.
 */
#include "economy/screens/lootbox_output_display.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace brimvale {

void LootboxOutputDisplay::Initialise(const LootBoxOutput& output, engine::GameObject* landingSpot) {
  startPosition = transform().localPosition;
  if (trinketIcon && output.trinketType) trinketIcon->sprite = output.trinketType->Icon;
  if (countLabel) countLabel->text = "+" + std::to_string(output.amount);
  if (nameLabel) nameLabel->text = output.trinketType ? output.trinketType->GetEffectString() : std::string();
  endTransform = landingSpot;
  time = 0.0f;
  // With no landing spot the card keeps its size and place, as OnUpdate then only counts time.
  if (endTransform) transform().localScale = {launchScale, launchScale, 1.0f};
}

void LootboxOutputDisplay::OnUpdate() {
  if (endTransform) {
    const float t = std::clamp(movementCurve.Evaluate(time), 0.0f, 1.0f);
    const glm::vec3 end = endTransform->transform().localPosition;
    transform().localPosition = startPosition + (end - startPosition) * t;
    // Size follows the same progress as position: with a launch scale of 0.3, halfway gives 0.65.
    const float scale = launchScale + (1.0f - launchScale) * t;
    transform().localScale = {scale, scale, 1.0f};
  }
  time += engine::Time::deltaTime();
}

}  // namespace brimvale
