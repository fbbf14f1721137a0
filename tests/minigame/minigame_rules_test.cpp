/*
 * Checks the arithmetic of the target-practice minigame apart from its scene: settings validation,
 * launch aiming, the preview curve, reward steps and target movement. Most expectations are worked
 * out by hand in case tables. The aiming test instead flies the computed throw in a small
 * simulation and measures how near it comes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/serialization/serialization_error.h"
#include "minigame/launch_trajectory.h"
#include "minigame/minigame_settings.h"
#include "minigame/position_lerp.h"
#include "minigame/reward_tally.h"
#include "support/test_world.h"

namespace {

using brimvale::LaunchTrajectory;
using brimvale::MinigameSettings;
using brimvale::PositionLerp;
using brimvale::RewardTally;

TEST(MinigameSettings, TheShippedFileGivesAPlayableRange) {
  testing_support::TestWorld world;
  const MinigameSettings settings = MinigameSettings::Load();
  EXPECT_GE(settings.targets.size(), 4u);
  EXPECT_FALSE(settings.potentialRewards.empty());
  // One target with a moveTo is enough; the others may stand still.
  bool moving = false;
  for (const auto& t : settings.targets) moving = moving || t.moveTo.has_value();
  EXPECT_TRUE(moving);
}

TEST(MinigameSettings, AValueThatCannotWorkIsRefusedNamingTheFileAndMember) {
  struct Case {
    const char* json;
    const char* member;
  };
  // Closes the objects that the cases leave open. The first becomes {"gameTime": 0, "targets":
  // [...]}, so the tested member is the one thing wrong with it.
  const std::string target = R"("targets": [{"position": {"x": 0, "y": 0}}])";
  const Case cases[] = {
      {R"({"gameTime": 0, )", "gameTime"},
      {R"({"rewardInterval": 0, )", "rewardInterval"},
      {R"({"linePointCount": 1, )", "linePointCount"},
      {R"({"launchVelocity": -2, )", "launchVelocity"},
      {R"({"tallyFillTime": 0, )", "tallyFillTime"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    try {
      MinigameSettings::Parse(std::string(c.json) + target + "}", "minigame.json");
      // FAIL returns from the test and throws nothing, so the catch below does not swallow it and
      // the remaining cases are skipped.
      FAIL() << "accepted";
    } catch (const vorn::serialization::SerializationError& e) {
      EXPECT_EQ(e.context(), "minigame.json");
      EXPECT_EQ(e.path(), c.member);
    }
  }
  // A file without targets is refused, and so is a moving target with a lerpTime of 0. Just the
  // exception type is checked for these two.
  EXPECT_THROW(MinigameSettings::Parse(R"({"targets": []})", "minigame.json"), vorn::serialization::SerializationError);
  EXPECT_THROW(MinigameSettings::Parse(
                   R"({"targets": [{"position": {"x": 0, "y": 0}, "moveTo": {"x": 1, "y": 0}, "lerpTime": 0}]})",
                   "minigame.json"),
               vorn::serialization::SerializationError);
}

// Flies a throw the way the physics step does (velocity first, then position, at 60 frames a
// second) and tells how close it comes to `target`.
float ClosestApproach(glm::vec3 spawn, glm::vec3 velocity, float gravity, glm::vec2 target) {
  glm::vec3 p = spawn;
  glm::vec3 v = velocity;
  float best = 1e9f;
  // 600 frames are ten seconds of flight. Depth moves along with p but is left out of the
  // distance, which is measured in x and y.
  for (int frame = 0; frame < 600; ++frame) {
    v.y -= gravity / 60.0f;
    p += v / 60.0f;
    best = std::min(best, glm::length(glm::vec2(p) - target));
  }
  return best;
}

TEST(LaunchTrajectory, TheAimPointForATargetSendsTheFireballThroughIt) {
  const glm::vec3 spawn{0.0f, -3.1f, 0.0f};
  const float v = 13.0f;
  const float g = 9.81f;
  const glm::vec2 targets[] = {{0.0f, 0.2f}, {-1.85f, -1.5f}, {1.9f, -0.9f}, {1.5f, 2.0f}, {-1.7f, 3.0f}};
  for (const glm::vec2 target : targets) {
    // The same target is tried on both arcs, flat and steep, since they need different aim points.
    for (bool high : {false, true}) {
      SCOPED_TRACE(std::to_string(target.x) + "," + std::to_string(target.y) + (high ? " high" : " low"));
      const auto aim = LaunchTrajectory::AimPointFor(spawn, target, v, g, 2.5f, 0.85f, high);
      ASSERT_TRUE(aim);
      const glm::vec3 velocity = LaunchTrajectory::LaunchVelocity(spawn, *aim, v);
      // The path is sampled once a frame. At 13 units a second a frame covers about 0.22, so even
      // a perfect throw can have its nearest sample about 0.11 from the target.
      EXPECT_LT(ClosestApproach(spawn, velocity, g, target), 0.15f);
    }
  }
  // Too far for the speed across the screen.
  EXPECT_FALSE(LaunchTrajectory::AimPointFor(spawn, {2.0f, 30.0f}, v, g, 2.5f, 0.85f, false));
}

TEST(LaunchTrajectory, ThePreviewStartsAtTheSpawnPointAndFallsUnderGravity) {
  std::vector<glm::vec3> points;
  const glm::vec3 spawn{0.5f, -3.0f, 0.0f};
  const glm::vec3 direction = glm::normalize(glm::vec3(1.0f, 1.0f, -1.0f));
  LaunchTrajectory::PreviewPoints(spawn, direction, 10.0f, 9.81f, 5, points);
  ASSERT_EQ(points.size(), 5u);
  EXPECT_EQ(points[0], spawn);
  for (std::size_t i = 1; i < points.size(); ++i) {
    // Points are a tenth of a second apart. The last, at 0.4 s, has dropped 0.5 * 9.81 * 0.16,
    // about 0.78, below the straight line.
    const float s = 0.1f * static_cast<float>(i);
    // Exactly the body's path: launch velocity times time, less half of gravity times time squared.
    EXPECT_NEAR(points[i].x, spawn.x + 10.0f * direction.x * s, 1e-4f);
    EXPECT_NEAR(points[i].y, spawn.y + 10.0f * direction.y * s - 0.5f * 9.81f * s * s, 1e-4f);
    EXPECT_NEAR(points[i].z, spawn.z + 10.0f * direction.z * s, 1e-4f);
  }
}

TEST(RewardTally, TheShownScoreIsRoundedHalfToEvenBeforeItIsCountedInSteps) {
  struct Case {
    double shown;
    int paid;
    bool due;
  };
  // With steps of 5, the next reward is due once the rounded score reaches (paid + 1) * 5. After
  // one reward 9.6 rounds to 10 and is due, while 9.4 rounds to 9 and is not. At 30 nothing is
  // due, as all three rewards are already paid.
  const Case cases[] = {
      {4.49, 0, false}, {4.5, 0, false},  // 4.5 rounds to 4
      {4.51, 0, true},  {5.5, 0, true},   // 5.5 rounds to 6
      {9.6, 1, true},   {9.4, 1, false},  {12.0, 2, false}, {15.0, 2, true}, {30.0, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(RewardTally::NextRewardDue(c.shown, 5.0f, c.paid, 3), c.due);
  }
  // 12 points hold two full steps. 99 hold nineteen, but the result stops at the three rewards
  // there are.
  EXPECT_EQ(RewardTally::RewardsEarned(12, 5.0f, 3), 2);
  EXPECT_EQ(RewardTally::RewardsEarned(15, 5.0f, 3), 3);
  EXPECT_EQ(RewardTally::RewardsEarned(99, 5.0f, 3), 3);
}

TEST(RewardTally, GoldIsSecondsOfIncomeAndEveryAmountIsDoubled) {
  const auto rewards = RewardTally::ScaledRewards(
      {{brimvale::BattleRewardType::Gold, 60},
       {brimvale::BattleRewardType::Gem, 3},
       {brimvale::BattleRewardType::Potion, 1}},
      10.0);
  ASSERT_EQ(rewards.size(), 3u);
  // 60 seconds at 10 gold a second, doubled, make 1200. Gems and potions do not depend on the
  // income: 3 becomes 6 and 1 becomes 2.
  EXPECT_DOUBLE_EQ(rewards[0].amount, 1200.0);
  EXPECT_DOUBLE_EQ(rewards[1].amount, 6.0);
  EXPECT_DOUBLE_EQ(rewards[2].amount, 2.0);
}

TEST(PositionLerp, AMovingTargetWalksThereOnEvenLegsAndBackOnOddOnes) {
  const glm::vec3 a{-1.0f, 2.0f, 0.0f};
  const glm::vec3 b{1.0f, 2.0f, 0.0f};
  struct Case {
    double time;
    float x;
  };
  // A leg lasts 2 seconds. Time 2.0 is already the start of the way back, at b, so there is no
  // jump after 1.999. Time 4.5 is a quarter into the third leg: -1 + 2 * 0.25 = -0.5.
  const Case cases[] = {{0.0, -1.0f}, {1.0, 0.0f}, {1.999, 0.999f}, {2.0, 1.0f}, {3.0, 0.0f}, {4.5, -0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_NEAR(PositionLerp::PositionAt(c.time, 2.0f, a, b).x, c.x, 1e-3f);
  }
}

}  // namespace
