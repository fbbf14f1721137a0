#pragma once

#include <vector>

#include "battle/battle_reward.h"

namespace brimvale {

// The end screen's arithmetic: what each step of points pays, and when the counting-up score
// has reached the next step.
class RewardTally {
 public:
  // The rewards as paid: gold amounts are seconds of income, and every amount is doubled.
  static std::vector<BattleReward> ScaledRewards(const std::vector<BattleReward>& potential, double goldPerSec);
  // Whether the score shown now earns reward number `paid` + 1 of `count`: the shown score,
  // rounded to the nearest whole point (halves to even), holds one more full step.
  static bool NextRewardDue(double shown, float rewardInterval, int paid, int count);
  // How many rewards a final score earns: one per full step, at most all of them.
  static int RewardsEarned(int points, float rewardInterval, int count);
};

}  // namespace brimvale
