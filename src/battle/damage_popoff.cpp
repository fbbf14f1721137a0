/*
 * Runs one flight of a popped-off number, from the labels being filled to its end. The three
 * UpdateDisplay forms write the text and then go through Begin, which sets the clock, path, colour
 * and first scale. OnUpdate moves and scales it each frame while lifetime is above zero, then
 * destroys the object or runs the end action.
 */
#include "battle/damage_popoff.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/engine.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/text.h"

namespace brimvale {

void DamagePopoff::Begin(float time, glm::vec4 textColour, glm::vec3 startDirection, std::function<void()> endAction,
                         float scale) {
  lifetime = t = time;
  direction = startDirection;
  scaleMultiplier = scale;
  callback = std::move(endAction);
  if (damageLabel) damageLabel->color = textColour;
  // The shadow copies the finished label, so the callers write the label's text before they call
  // Begin.
  if (damageShadow && damageLabel) damageShadow->text = damageLabel->text;
  transform().localScale = glm::vec3(scaleMultiplier * scaleCurve.Evaluate(0.0f));
}

void DamagePopoff::UpdateDisplay(const std::string& text, float time, glm::vec4 textColour, glm::vec3 startDirection,
                                 std::function<void()> endAction, float scale) {
  if (damageLabel) damageLabel->text = text;
  if (effectivenessLabel) effectivenessLabel->text.clear();
  Begin(time, textColour, startDirection, std::move(endAction), scale);
}

void DamagePopoff::UpdateDisplay(float damage, float time, glm::vec4 textColour, glm::vec3 startDirection,
                                 std::function<void()> endAction, float scale) {
  UpdateDisplay(std::to_string(static_cast<long long>(std::trunc(damage))), time, textColour, startDirection,
                std::move(endAction), scale);
}

void DamagePopoff::UpdateDisplay(float damage, float time, glm::vec4 textColour, const std::string& effectiveness,
                                 glm::vec3 startDirection, std::function<void()> endAction, float scale) {
  if (damageLabel) damageLabel->text = std::to_string(static_cast<long long>(std::trunc(damage)));
  if (effectivenessLabel) effectivenessLabel->text = effectiveness;
  Begin(time, textColour, startDirection, std::move(endAction), scale);
}

void DamagePopoff::OnUpdate() {
  if (lifetime <= 0.0f) return;
  const float dt = engine::Time::deltaTime();
  transform().localPosition += speed * direction * dt;
  // t counts down from lifetime, so the curve is read from 0 to 1: with 0.25 s left of 1 s it is
  // read at 0.75.
  transform().localScale = glm::vec3(scaleMultiplier * scaleCurve.Evaluate(1.0f - t / lifetime));
  direction.y -= gravity * dt;
  if (t < 0.0f) {
    lifetime = 0.0f;
    if (endActionType == EndType::Destroy) {
      engine::Destroy(&gameObject());
    } else if (callback) {
      // The action is moved out and the member cleared before the call, so an action that starts a
      // new flight on this object keeps the new callback it sets.
      auto run = std::move(callback);
      callback = nullptr;
      run();
    }
    return;
  }
  t -= dt;
}

}  // namespace brimvale
