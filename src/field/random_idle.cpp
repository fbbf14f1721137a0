/*
 * Rolls a new idle variant when the component is enabled and again whenever the time since the
 * last roll reaches cycleSeconds; a cycleSeconds of zero or less switches the repeat off.
 */
#include "field/random_idle.h"

#include "engine/animation/animator.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/time.h"

namespace brimvale {

void RandomIdle::OnStateEnter() {
  if (!anim) anim = gameObject().GetComponentInChildren<engine::Animator>(true);
  if (!anim) return;
  inState_ = 0.0f;
  anim->SetInteger(kParameter, engine::Random::Range(0, idleStateCount));
}

void RandomIdle::OnEnable() { OnStateEnter(); }

void RandomIdle::OnUpdate() {
  inState_ += engine::Time::deltaTime();
  if (cycleSeconds > 0.0f && inState_ >= cycleSeconds) OnStateEnter();
}

}  // namespace brimvale
