#pragma once

#include <functional>
#include <string>
#include <vector>

#include "economy/achievement_step.h"
#include "engine/event.h"
#include "engine/object.h"

namespace brimvale {

class AchievementDisplay;

// An achievement over one statistic: a ladder of steps claimed one at a time.
struct Achievement {
  // Display format; "{0}" becomes the step's required value written as currency.
  std::string Name;
  std::string StatToUse;
  std::vector<AchievementStep> Thresholds;  // ascending required values
  engine::Ref<AchievementDisplay> Display;

  // Called when a step's reward is claimed, after the step is marked.
  std::function<void()> onStepClaimed;
  engine::Subscription statSubscription;

  // Offers the first unclaimed step on the row; true when that step can be claimed now.
  bool CheckThresholds(double amount);
  bool AllClaimed() const;
};

}  // namespace brimvale
