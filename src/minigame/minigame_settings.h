#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "battle/battle_reward.h"

namespace brimvale {

// The target-practice scene's settings, from assets/config/minigame.json. World units; the
// camera shows 10 units of height, 5.625 of width on a phone-shaped screen.
struct MinigameSettings {
  struct Point {
    float x = 0.0f;
    float y = 0.0f;
    template <class V>
    void Fields(V& v) {
      v("x", x);
      v("y", y);
    }
  };
  struct Reward {
    BattleRewardType reward = BattleRewardType::Gold;
    double amount = 0.0;  // seconds of income for gold
    template <class V>
    void Fields(V& v) {
      v("reward", reward);
      v("amount", amount);
    }
    BattleReward ToReward() const { return {reward, amount}; }
  };
  // One target: where it stands, its size, and optionally the far end of a path it walks.
  struct Target {
    Point position;
    float scale = 1.0f;
    std::optional<Point> moveTo;
    float lerpTime = 3.0f;  // seconds per leg of the path
    template <class V>
    void Fields(V& v) {
      v("position", position);
      v("scale", scale);
      v("moveTo", moveTo);
      v("lerpTime", lerpTime);
    }
  };

  float gameTime = 30.0f;
  float respawnDelay = 1.5f;
  float launchVelocity = 13.0f;
  int linePointCount = 14;
  float planeDistance = 2.5f;
  float shotDelay = 0.5f;
  // Seconds between two rounds, counted on the field.
  float cooldown = 600.0f;
  float rewardInterval = 5.0f;
  float tallyFillTime = 4.0f;
  std::vector<Reward> potentialRewards;
  Point launcher{0.0f, -3.3f};
  // The first one is the starting target.
  std::vector<Target> targets;

  template <class V>
  void Fields(V& v) {
    v("gameTime", gameTime);
    v("respawnDelay", respawnDelay);
    v("launchVelocity", launchVelocity);
    v("linePointCount", linePointCount);
    v("planeDistance", planeDistance);
    v("shotDelay", shotDelay);
    v("cooldown", cooldown);
    v("rewardInterval", rewardInterval);
    v("tallyFillTime", tallyFillTime);
    v("potentialRewards", potentialRewards);
    v("launcher", launcher);
    v("targets", targets);
  }

  std::vector<BattleReward> PotentialRewards() const;

  static constexpr std::string_view kConfigName = "minigame";
  // Throws naming the file and member when the file is missing or a value cannot work.
  static MinigameSettings Load();
  static MinigameSettings Parse(std::string_view json, std::string_view context);
};

}  // namespace brimvale
