#pragma once

#include <vector>

#include "core/base_screen_transition.h"
#include "engine/event.h"
#include "engine/object.h"
#include "ui/transitions/fade_pattern.h"
#include "ui/transitions/one_shot_listeners.h"

namespace vorn::ui {

class ScreenFadeEffect;

// Covers and reveals through the patterned fade effect. Each cover picks a random pattern,
// and the reveal after it uses the same one, also across a scene change.
class ScreenTransitionFadeScreenFXPlugin : public BaseScreenTransition {
 public:
  static constexpr float kRevealCallbackDelay = 0.02f;

  // Set before the object is activated: the plugin subscribes to it when created.
  engine::Ref<ScreenFadeEffect> fadePostProcess;
  std::vector<FadePattern> fadeEffects = FadePattern::Standard();

  static int LastSelectedFadeIndex();
  static void SetLastSelectedFadeIndex(int index);

  void OnCreate() override;

 protected:
  void StartTransitionIn(bool instant, Callback onComplete) override;
  void StartTransitionOut(bool instant, Callback onComplete) override;

 private:
  void PickPattern();
  void AssignPattern(int index);

  engine::Subscription fadedUp_;
  engine::Subscription fadedDown_;
  OneShotListeners listeners_;
};

}  // namespace vorn::ui
