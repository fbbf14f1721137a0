/*
 * Computes payouts from plain numbers and keeps no state, so the caller tracks how many rewards
 * were paid.
 */
#include "minigame/reward_tally.h"

#include <algorithm>
#include <cmath>

namespace brimvale {

std::vector<BattleReward> RewardTally::ScaledRewards(const std::vector<BattleReward>& potential, double goldPerSec) {
  std::vector<BattleReward> rewards = potential;
  for (BattleReward& r : rewards) {
    // At 10 gold per second, an amount of 60 becomes 600 here and 1200 after doubling.
    if (r.reward == BattleRewardType::Gold) r.amount *= goldPerSec;
    r.amount *= 2.0;
  }
  return rewards;
}

bool RewardTally::NextRewardDue(double shown, float rewardInterval, int paid, int count) {
  if (paid >= count || rewardInterval <= 0.0f) return false;
  // With interval 5 and nothing paid, 4.6 rounds to 5 and is due; 4.5 rounds to 4 and is not.
  return std::nearbyint(shown) / rewardInterval >= static_cast<double>(paid + 1);
}

int RewardTally::RewardsEarned(int points, float rewardInterval, int count) {
  if (rewardInterval <= 0.0f || points <= 0) return 0;
  return std::min(count, static_cast<int>(std::floor(static_cast<double>(points) / rewardInterval)));
}

}  // namespace brimvale
