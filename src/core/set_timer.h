#pragma once

#include <functional>
#include <string>

#include "core/base_timer.h"

namespace vorn::general {

class SetTimer : public BaseTimer {
 public:
  float timerDuration = 0.0f;

  float GetTimerDuration() const override { return timerDuration; }
  void SetTimerDuration(float duration) { timerDuration = duration; }

  // A new scene object holding an inactive timer; kept across scene loads when asked.
  static SetTimer* CreateTimerInScene(const std::string& name = "", bool keepAcrossScenes = false);
  // Fire-and-forget: calls onComplete once, then removes the timer's object.
  static SetTimer* StartTimer(float duration, std::function<void()> onComplete, const std::string& objectName = "",
                              bool keepAcrossScenes = false);
  // "Timer 0.5s": the duration in its shortest decimal form.
  static std::string DefaultTimerName(float duration);

 private:
  engine::Subscription completion_;
};

}  // namespace vorn::general
