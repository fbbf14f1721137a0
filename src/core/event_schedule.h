#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"

namespace vorn::general {

struct ScheduledAction {
  std::function<void()> action;
  double time = 0.0;
  bool scaledTime = false;
};

// Runs actions after a delay on game time or real time.
class EventSchedule : public engine::Component {
 public:
  static EventSchedule* Instance();

  std::vector<ScheduledAction> schedule;
  std::vector<ScheduledAction> completedActions;

  void AddAction(std::function<void()> action, float delay, bool scaledTime);

  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;
};

}  // namespace vorn::general
