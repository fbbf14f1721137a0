#pragma once

namespace brimvale {

// One rung of an achievement's ladder.
struct AchievementStep {
  double RequiredValue = 0.0;
  int RewardAmount = 0;  // gems paid on claim
  bool Claimed = false;
};

}  // namespace brimvale
