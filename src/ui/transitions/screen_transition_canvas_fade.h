#pragma once

#include "core/base_screen_transition.h"
#include "engine/event.h"
#include "engine/object.h"
#include "ui/transitions/fader.h"
#include "ui/transitions/one_shot_listeners.h"

namespace engine::ui {
class CanvasGroup;
}

namespace vorn::ui {

// Covers and reveals the screen by fading a full-screen overlay on game time. The overlay
// (the canvas group's object) is switched off while fully transparent; keep this component
// on another object so that it keeps running.
class ScreenTransitionCanvasFade : public BaseScreenTransition {
 public:
  float transitionSpeed = 3.0f;  // opacity per second of game time
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  engine::Event<> transitionedFullyInAction;
  engine::Event<> transitionedFullyOutAction;

  float targetAlpha() const { return fade_.target; }
  float alpha() const { return fade_.value; }
  bool IsTransitioning() const { return fade_.moving(); }

  void OnUpdate() override;

 protected:
  void StartTransitionIn(bool instant, Callback onComplete) override;
  void StartTransitionOut(bool instant, Callback onComplete) override;

 private:
  void Start(float target, bool instant, engine::Event<>& arrived, Callback onComplete);
  void ApplyAlpha();

  Fader fade_;
  OneShotListeners listeners_;
};

}  // namespace vorn::ui
