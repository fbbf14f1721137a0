/*
 * Fires an animator trigger on a press, looking the animator up when needed and keeping it.
 */
#include "field/tap_to_animate.h"

#include "engine/animation/animator.h"
#include "engine/game_object.h"

namespace brimvale {

void TapToAnimate::OnPointerDown(engine::PointerEventData&) {
  if (!anim) anim = gameObject().GetComponentInChildren<engine::Animator>();
  if (anim) anim->SetTrigger(kTrigger);
}

}  // namespace brimvale
