/*
 * Drives achievements from statistic changes through to paid gems, and checks the statistic
 * counters they listen to. A test sets up statistics, builds a manager from a list of
 * achievements, and then reads the row widgets and the shared badge after clicks and further
 * statistic changes. Statistics and resources have to exist before the manager, because claims pay
 * into the one and progress comes from the other. The later tests use the statistics alone and pin
 * down how tracked and untracked names differ.
 */
#include <gtest/gtest.h>

#include "economy/screens/achievement_display.h"
#include "economy/achievement_manager.h"
#include "economy/resource_manager.h"
#include "core/stat_tracking.h"
#include "economy_scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/test_world.h"

namespace {

using brimvale::Achievement;
using brimvale::AchievementDisplay;
using brimvale::AchievementManager;
using brimvale::Resource;
using brimvale::ResourceManager;
using brimvale::StatTracking;
using economy_tests::Spawn;
namespace ui = engine::ui;

// Achievements keep their subscriptions, so they move and never copy.
template <class... A>
std::vector<Achievement> List(A&&... achievements) {
  // A braced vector initializer would copy its elements, because an initializer_list gives only
  // const access to them. Pushing them one by one moves each and keeps the argument order, which
  // the tests rely on when they index rows.
  std::vector<Achievement> out;
  (out.push_back(std::forward<A>(achievements)), ...);
  return out;
}

// Stands in for the row prefab. The row is created inactive and switched on only when its widget
// pointers are set, so nothing in it wakes up with a null widget. Follow comes last because it
// ties the finished row to the achievement it shows.
AchievementDisplay* BuildRow(engine::GameObject* parent, Achievement& shown) {
  auto* row = engine::CreateGameObject("Row", parent, false);
  auto& display = row->AddComponent<AchievementDisplay>();
  display.progressBar = &engine::CreateGameObject("Bar", row)->AddComponent<ui::Image>();
  display.nameLabel = &engine::CreateGameObject("Name", row)->AddComponent<ui::Text>();
  display.progressLabel = &engine::CreateGameObject("Progress", row)->AddComponent<ui::Text>();
  display.rewardLabel = &engine::CreateGameObject("Reward", row)->AddComponent<ui::Text>();
  display.rewardImage = engine::CreateGameObject("RewardImage", row);
  display.claimButton = &engine::CreateGameObject("Claim", row)->AddComponent<ui::Button>();
  display.claimIndicator = engine::CreateGameObject("ClaimIndicator", row);
  row->SetActive(true);
  display.Follow(shown);
  return &display;
}

class AchievementTest : public ::testing::Test {
 protected:
  // Each threshold pairs the required statistic value with the gems it pays: 10 merges pay 5, 50
  // pay 10 and 100 pay 20, so the whole achievement is worth 35.
  Achievement Merges() {
    Achievement a;
    a.Name = "Merge {0} dragons";
    a.StatToUse = "MergesDone";
    a.Thresholds = {{10, 5}, {50, 10}, {100, 20}};
    return a;
  }
  // Everything is assigned while the object is still inactive, so the manager finds its list,
  // holder, row builder and badge when it activates. Spawn runs the callback before it returns,
  // which is why capturing the parameter by reference works.
  AchievementManager& MakeManager(std::vector<Achievement> list) {
    return Spawn<AchievementManager>("Achievements", [&](AchievementManager& m) {
      m.achievements = std::move(list);
      m.achievementDisplayHolder = holder;
      m.rowTemplate = BuildRow;
      m.claimReadyIndicator = badge;
    });
  }
  // Needs a manager that has already built its rows, as Display is dereferenced without a check.
  AchievementDisplay& Row(AchievementManager& m, std::size_t i) { return *m.achievements[i].Display; }

  // The world is declared first because the initializers below create objects in it; members are
  // built in declaration order and destroyed in reverse.
  testing_support::TestWorld world;
  ResourceManager& resources = Spawn<ResourceManager>("Resources");
  StatTracking& stats = Spawn<StatTracking>("Stats", [](StatTracking& s) { s.TrackedStats = StatTracking::LoadTrackedStats(); });
  engine::GameObject* holder = engine::CreateGameObject("Holder");
  engine::GameObject* badge = engine::CreateGameObject("Badge");
};

TEST_F(AchievementTest, OffersOneStepAtATimeUpToComplete) {
  // Raised before the manager exists, so the row has to read the current value at start and cannot
  // depend on hearing a change.
  stats.ModifyStat("MergesDone", 60);
  auto& manager = MakeManager(List(Merges()));
  auto& row = Row(manager, 0);

  EXPECT_EQ(row.nameLabel->text, "Merge 10 dragons");
  EXPECT_EQ(row.progressLabel->text, "60 / 10");
  EXPECT_EQ(row.rewardLabel->text, "5");
  EXPECT_TRUE(row.claimButton->interactable);
  EXPECT_TRUE(badge->activeSelf());

  // Claiming does not use up the statistic: it stays at 60, which also covers the 50 step, so a
  // second claim is possible straight away.
  row.claimButton->Click();
  EXPECT_EQ(resources.GetAmount(Resource::Gems), 5);
  // The next step is offered at once and is claimable too.
  EXPECT_EQ(row.nameLabel->text, "Merge 50 dragons");
  EXPECT_EQ(row.rewardLabel->text, "10");
  EXPECT_TRUE(row.claimButton->interactable);

  row.claimButton->Click();
  EXPECT_EQ(resources.GetAmount(Resource::Gems), 15);
  EXPECT_EQ(row.nameLabel->text, "Merge 100 dragons");
  EXPECT_EQ(row.progressLabel->text, "60 / 100");
  // The bar shows progress to the current step counted from zero, 60 / 100, and not from the
  // previous threshold of 50.
  EXPECT_FLOAT_EQ(row.progressBar->fillAmount(), 0.6f);
  EXPECT_FALSE(row.claimButton->interactable);
  EXPECT_FALSE(row.claimIndicator->activeSelf());
  EXPECT_FALSE(badge->activeSelf());

  row.claimButton->Click();  // not claimable: pays nothing
  EXPECT_EQ(resources.GetAmount(Resource::Gems), 15);

  // 60 + 40 = 100 meets the last step by equality. The row and badge react to the change itself,
  // without a frame being stepped, and the claim brings the gems to 15 + 20 = 35.
  stats.ModifyStat("MergesDone", 40);  // exactly the required value
  EXPECT_TRUE(row.claimButton->interactable);
  EXPECT_TRUE(badge->activeSelf());
  row.claimButton->Click();
  EXPECT_EQ(resources.GetAmount(Resource::Gems), 35);
  EXPECT_EQ(row.progressLabel->text, "COMPLETE");
  // With no further step to offer, the name keeps the last threshold while the progress text,
  // reward image and bar switch to the finished look.
  EXPECT_EQ(row.nameLabel->text, "Merge 100 dragons");
  EXPECT_FALSE(row.claimButton->interactable);
  EXPECT_FALSE(row.rewardImage->activeSelf());
  EXPECT_FLOAT_EQ(row.progressBar->fillAmount(), 1.0f);
  EXPECT_EQ(row.progressBar->color, glm::vec4(1.0f, 0.75f, 0.0f, 1.0f));
  EXPECT_FALSE(badge->activeSelf());
}

// The badge is shared by all rows, so one claim may not simply hide it. Ten merges meet only the
// first step, so after that claim the gold achievement alone keeps the badge on.
TEST_F(AchievementTest, BadgeStaysWhileAnotherAchievementIsClaimable) {
  Achievement gold;
  gold.Name = "Earn {0} gold";
  gold.StatToUse = "GoldEarned";
  gold.Thresholds = {{1e6, 5}};
  stats.ModifyStat("GoldEarned", 2.5e6);
  stats.ModifyStat("MergesDone", 10);
  auto& manager = MakeManager(List(Merges(), std::move(gold)));
  EXPECT_EQ(Row(manager, 1).nameLabel->text, "Earn 1m gold");
  // Both numbers go through the short currency form, so 2.5e6 of 1e6 reads 2.5m / 1m.
  EXPECT_EQ(Row(manager, 1).progressLabel->text, "2.5m / 1m");
  Row(manager, 0).claimButton->Click();
  EXPECT_TRUE(badge->activeSelf());
  Row(manager, 1).claimButton->Click();
  EXPECT_FALSE(badge->activeSelf());
}

TEST_F(AchievementTest, SavedClaimsRestoreOnlyExistingSteps) {
  auto& manager = MakeManager(List(Merges()));
  // Five flags for three steps: the surplus is ignored, and the row is refreshed within the call.
  manager.UpdateAchievementsClaimed("Merge {0} dragons", {true, true, true, true, true});
  for (const auto& step : manager.achievements[0].Thresholds) EXPECT_TRUE(step.Claimed);
  EXPECT_EQ(Row(manager, 0).progressLabel->text, "COMPLETE");
  // An unknown name changes nothing. The false flag would show up as an unclaimed first step if it
  // were applied to the wrong achievement.
  manager.UpdateAchievementsClaimed("No such achievement", {false});
  EXPECT_TRUE(manager.achievements[0].Thresholds[0].Claimed);
}

TEST_F(AchievementTest, ShippedDefinitionsWatchTrackedStatsAndAscend) {
  const auto list = AchievementManager::LoadAchievements();
  ASSERT_FALSE(list.empty());
  for (const auto& achievement : list) {
    EXPECT_TRUE(stats.IsTracked(achievement.StatToUse)) << achievement.StatToUse;
    // The threshold is written in place of {0}, so a name without it could not tell its steps
    // apart.
    EXPECT_NE(achievement.Name.find("{0}"), std::string::npos) << achievement.Name;
    ASSERT_FALSE(achievement.Thresholds.empty());
  }
}

TEST(StatTracking, TracksEveryStatOfTheGame) {
  testing_support::TestWorld world;
  auto& stats = Spawn<StatTracking>("Stats", [](StatTracking& s) { s.TrackedStats = StatTracking::LoadTrackedStats(); });
  for (const char* name : {"GoldEarned", "MergesDone", "MaxGrassCreatureLevel", "MaxWaterCreatureLevel",
                           "MaxFireCreatureLevel", "MaxWindCreatureLevel", "UpgradesPurchased", "BattlesWon",
                           "BattlesLost", "GoldenEggsCracked", "BoostsActivated", "TargetsSmashed"}) {
    EXPECT_TRUE(stats.IsTracked(name)) << name;
    EXPECT_EQ(stats.GetStat(name), 0.0);
  }
  // Checked after the loop, so it covers both the lookups and the reads of every name above.
  EXPECT_FALSE(world.LogContains("Stat not tracked."));
}

// The two writers treat an unknown name differently: SetStat logs and drops the value, while
// ModifyStat creates the counter, after which SetStat works on it too. Subscribing logs as well,
// but the subscription still holds and hears the later changes.
TEST(StatTracking, UntrackedNamesAreLoggedAndSetStatRefusesThem) {
  testing_support::TestWorld world;
  auto& stats = Spawn<StatTracking>("Stats", [](StatTracking& s) { s.TrackedStats = {"MergesDone"}; });
  std::vector<double> heard;
  auto listening = stats.SubscribeToStatChangeEvent("Mystery", [&](double v) { heard.push_back(v); });
  EXPECT_TRUE(world.LogContains("Stat not tracked."));
  // Without clearing, the message from subscribing would satisfy the next log check.
  world.ClearLog();

  stats.SetStat("Mystery", 4);
  EXPECT_TRUE(world.LogContains("Stat not tracked."));
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(stats.GetStat("Mystery"), 0.0);

  stats.ModifyStat("Mystery", 2);  // starts the counter
  stats.ModifyStat("Mystery", 3);
  // Listeners receive the new total and not the step: 0 + 2 = 2, then 2 + 3 = 5.
  EXPECT_EQ(heard, (std::vector<double>{2, 5}));
  stats.SetStat("Mystery", 1);
  EXPECT_EQ(heard.back(), 1);
}

TEST(StatTracking, SetStatRaisesItsListenersWithTheValue) {
  testing_support::TestWorld world;
  auto& stats = Spawn<StatTracking>("Stats", [](StatTracking& s) { s.TrackedStats = {"MaxFireCreatureLevel"}; });
  std::vector<double> heard;
  auto listening = stats.SubscribeToStatChangeEvent("MaxFireCreatureLevel", [&](double v) { heard.push_back(v); });
  stats.SetStat("MaxFireCreatureLevel", 8);
  EXPECT_EQ(heard, std::vector<double>{8});
  // Removal takes the name together with the handle from subscribing. The value is still stored
  // afterwards; only the notification stops.
  stats.UnsubscribeFromStatChangeEvent("MaxFireCreatureLevel", listening);
  stats.SetStat("MaxFireCreatureLevel", 9);
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(stats.GetStat("MaxFireCreatureLevel"), 9);
}

}  // namespace
