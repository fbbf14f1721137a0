/*
 * Runs the reveal as one restartable routine, so showing a screen again begins from transparent
 * instead of leaving two fades writing the same alpha.
 */
#include "battle/screens/battle_result_display.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/canvas_group.h"

namespace brimvale {

void BattleResultDisplay::ShowScreen() {
  // Activating an object that is already active would not bring on OnEnable, so the reveal is
  // started by hand.
  if (gameObject().activeSelf()) {
    Reveal();
    return;
  }
  gameObject().SetActive(true);  // OnEnable reveals
}

void BattleResultDisplay::OnEnable() { Reveal(); }

void BattleResultDisplay::Reveal() {
  if (reveal_) StopRoutine(reveal_);
  reveal_ = StartRoutine(RevealSequence());
}

engine::Routine BattleResultDisplay::RevealSequence() {
  if (group) group->alpha = 0.0f;
  co_await engine::WaitSeconds(kRevealDelay);
  if (screenAnimator) screenAnimator->SetTrigger("Reveal");
  for (float t = 0.0f; t < kFadeTime; t += engine::Time::deltaTime()) {
    if (group) group->alpha = std::clamp(t / kFadeTime, 0.0f, 1.0f);
    co_await engine::NextFrame{};
  }
  // The loop ends without writing a full 1, so the last step is set here.
  if (group) group->alpha = 1.0f;
}

}  // namespace brimvale
