#include "core/base_timer.h"

#include "engine/time.h"

namespace vorn::general {

void BaseTimer::ActivateTimer(bool activate) {
  hasActivateBeenCalled = true;
  TimerIsActive = activate;
  TimeRemaining = activate ? GetTimerDuration() : 0.0f;
  activatedFrame_ = engine::Time::frameCount();
}

void BaseTimer::OnUpdate() {
  // The frame that activated the timer does not count towards it.
  if (!TimerIsActive || IsPaused || activatedFrame_ == engine::Time::frameCount()) return;
  TimeRemaining -= engine::Time::unscaledDeltaTime();
  if (TimeRemaining <= 0.0f) {
    TimeRemaining = 0.0f;
    TimerIsActive = false;
    TimerCompleteAction.Invoke();
  }
}

}  // namespace vorn::general
