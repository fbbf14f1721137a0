#include "economy/achievement.h"

#include <algorithm>

#include "economy/screens/achievement_display.h"

namespace brimvale {

bool Achievement::AllClaimed() const {
  return std::all_of(Thresholds.begin(), Thresholds.end(), [](const AchievementStep& s) { return s.Claimed; });
}

bool Achievement::CheckThresholds(double amount) {
  for (AchievementStep& step : Thresholds) {
    if (step.Claimed) continue;
    if (Display) Display->UpdateDisplay(Name, amount, step, true, onStepClaimed);
    return amount >= step.RequiredValue;
  }
  if (!Thresholds.empty() && Display) Display->SetMaxDisplay(Name, Thresholds.back());
  return false;
}

}  // namespace brimvale
