#pragma once

#include "engine/component.h"
#include "engine/event.h"

namespace vorn::general {

// One-shot countdown on real time (unaffected by the time scale), living as a scene object.
class BaseTimer : public engine::Component {
 public:
  engine::Event<> TimerCompleteAction;
  float TimeRemaining = 0.0f;
  bool TimerIsActive = false;
  bool IsPaused = false;
  bool hasActivateBeenCalled = false;

  virtual float GetTimerDuration() const = 0;
  // Deactivating stops the timer without raising its event.
  void ActivateTimer(bool activate);
  void OnUpdate() override;

 private:
  long long activatedFrame_ = -1;
};

}  // namespace vorn::general
