/*
 * Finds the first unclaimed step of a ladder and passes it to the row, or the last step once all
 * are claimed.
 */
#include "economy/achievement.h"

#include <algorithm>

namespace brimvale {

bool Achievement::AllClaimed() const {
  return std::all_of(Thresholds.begin(), Thresholds.end(), [](const AchievementStep& s) { return s.Claimed; });
}

bool Achievement::CheckThresholds(double amount) {
  for (AchievementStep& step : Thresholds) {
    if (step.Claimed) continue;
    if (row.showStep) row.showStep(Name, amount, step, true, onStepClaimed);
    // With steps 10 (claimed), 50 and 100, an amount of 120 offers 50 and returns true; 100 waits
    // its turn.
    return amount >= step.RequiredValue;
  }
  if (!Thresholds.empty() && row.showAllClaimed) row.showAllClaimed(Name, Thresholds.back());
  return false;
}

}  // namespace brimvale
