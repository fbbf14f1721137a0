/*
 * Fades a canvas group's alpha to 1 for a cover and to 0 for a reveal. Start either finishes
 * within the call or leaves a request that OnUpdate steps, with the callback waiting as a one-shot
 * listener on the arrival event.
 */
#include "ui/transitions/screen_transition_canvas_fade.h"

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/canvas_group.h"

namespace vorn::ui {

void ScreenTransitionCanvasFade::StartTransitionIn(bool instant, Callback onComplete) {
  Start(1.0f, instant, transitionedFullyInAction, std::move(onComplete));
}

void ScreenTransitionCanvasFade::StartTransitionOut(bool instant, Callback onComplete) {
  Start(0.0f, instant, transitionedFullyOutAction, std::move(onComplete));
}

void ScreenTransitionCanvasFade::Start(float target, bool instant, engine::Event<>& arrived, Callback onComplete) {
  // The last reveal may have switched the overlay off, so it must be on before it can fade in.
  if (canvasGroup) canvasGroup->gameObject().SetActive(true);
  if (instant) {
    fade_.Jump(target);
    ApplyAlpha();
    if (onComplete) onComplete();
    return;
  }
  fade_.Request(target);
  listeners_.Add(arrived, std::move(onComplete));
}

void ScreenTransitionCanvasFade::ApplyAlpha() {
  if (!canvasGroup) return;
  canvasGroup->alpha = fade_.value;
  canvasGroup->gameObject().SetActive(!Fader::Approximately(fade_.value, 0.0f));
}

void ScreenTransitionCanvasFade::OnUpdate() {
  const bool wasMoving = fade_.moving();
  // At speed 3 a full fade takes a third of a second.
  const bool arrived = fade_.Step(transitionSpeed * engine::Time::deltaTime());
  if (wasMoving) ApplyAlpha();
  if (!arrived) return;
  if (Fader::Approximately(fade_.target, 1.0f))
    transitionedFullyInAction.Invoke();
  else
    transitionedFullyOutAction.Invoke();
}

}  // namespace vorn::ui
