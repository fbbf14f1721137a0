#pragma once

#include <functional>
#include <string>
#include <vector>

#include "economy/achievement_step.h"
#include "engine/event.h"
#include "engine/object.h"

namespace brimvale {

class AchievementDisplay;

// How the achievement's row follows it; the screen that builds the row fills these in.
struct AchievementRowHooks {
  // The first unclaimed step; `afterClaim` runs once the step is claimed through the row.
  std::function<void(const std::string& name, double amount, AchievementStep& step, bool formatProgress,
                     std::function<void()> afterClaim)>
      showStep;
  std::function<void(const std::string& name, const AchievementStep& finalStep)> showAllClaimed;
};

// An achievement over one statistic: a ladder of steps claimed one at a time.
struct Achievement {
  // Display format; "{0}" becomes the step's required value written as currency.
  std::string Name;
  std::string StatToUse;
  std::vector<AchievementStep> Thresholds;  // ascending required values
  engine::Ref<AchievementDisplay> Display;
  AchievementRowHooks row;

  // Called when a step's reward is claimed, after the step is marked.
  std::function<void()> onStepClaimed;
  engine::Subscription statSubscription;

  // Offers the first unclaimed step on the row; true when that step can be claimed now.
  bool CheckThresholds(double amount);
  bool AllClaimed() const;
};

}  // namespace brimvale
