/*
 * Plays a text through a routine: it grows and drifts along one curve, fades along another, then
 * goes to the pool or is hidden. Both UpdateText overloads store the values first and then call
 * Play, which starts the routine or leaves a flag for OnEnable.
 */
#include "ui/effects/floating_text.h"

#include "core/object_pool.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace brimvale {

void FloatingText::UpdateText(const std::string& newText) {
  Prepare(newText, 1.0f, glm::vec3(0.0f));
  gameObject().SetActive(true);
  Play();
}

void FloatingText::UpdateText(const std::string& newText, float newScale, glm::vec3 newVelocity) {
  Prepare(newText, newScale, newVelocity);
  Play();
}

void FloatingText::Prepare(const std::string& newText, float newScale, glm::vec3 newVelocity) {
  // Zero scale keeps the new text unseen until the routine sets its first size.
  SetScale(0.0f);
  if (text) text->text = newText;
  finalScale = newScale;
  velocity = newVelocity;
}

void FloatingText::Play() {
  // A routine cannot run on a hidden object; it starts when something shows the object.
  if (!isActiveAndEnabled()) {
    playWhenEnabled_ = true;
    return;
  }
  playWhenEnabled_ = false;
  // A new text replaces one still playing; two routines would fight over the same scale and alpha.
  StopAllRoutines();
  StartRoutine(Display());
}

void FloatingText::OnEnable() {
  if (playWhenEnabled_) Play();
}

// Both loops in Display test this flag, so clearing it ends them.
void FloatingText::OnDisable() { isPlaying = false; }

engine::Routine FloatingText::Display() {
  isPlaying = true;
  for (float t = 0.0f; t < displayAnim.duration() && isPlaying; t += engine::Time::unscaledDeltaTime()) {
    // With the default curve and a finalScale of 2, t = 0.125 gives 0.5 * 2, a scale of 1.
    SetScale(displayAnim.Evaluate(t) * finalScale);
    transform().localPosition += velocity * engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame{};
  }
  for (float t = 0.0f; t < alphaOutCurve.duration() && isPlaying; t += engine::Time::unscaledDeltaTime()) {
    SetAlpha(alphaOutCurve.Evaluate(t));
    co_await engine::NextFrame{};
  }
  isPlaying = false;
  // The fade ends transparent and nothing raises alpha at the start, so it is restored here for
  // the next play.
  SetAlpha(1.0f);
  auto* pool = returnToPool ? vorn::general::ObjectPool::Instance() : nullptr;
  if (pool)
    pool->ReturnToPool(&gameObject());
  else
    gameObject().SetActive(false);
}

void FloatingText::SetScale(float scale) { transform().localScale = glm::vec3(scale, scale, 1.0f); }

void FloatingText::SetAlpha(float alpha) {
  if (group) group->alpha = alpha;
}

}  // namespace brimvale
