/*
 * Checks upgrade costs and values, buying, element unlocks, the card texts and the badge that
 * announces an affordable upgrade. Single upgrades are tested on hand-made curves, with expected
 * numbers exact enough to tell float from double arithmetic. The manager tests load three curves,
 * one per upgrade type, and set gold, wins and unlocks before the first frame wherever the rule
 * under test runs as the scene starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "economy/resource_manager.h"
#include "core/stat_tracking.h"
#include "core/toast_request.h"
#include "core/tutorial_link.h"
#include "economy/upgrade.h"
#include "economy/screens/upgrade_available_indicator.h"
#include "economy/screens/upgrade_button.h"
#include "economy/upgrade_manager.h"
#include "economy_scene.h"
#include "support/test_world.h"

namespace {

using brimvale::ElementType;
using brimvale::Resource;
using brimvale::Upgrade;
using brimvale::UpgradeData;
using brimvale::UpgradeManager;
using brimvale::UpgradeType;
using economy_tests::Spawn;

// Fills the first cost factor only. Tests for the spawn level set the second factor and the value
// fields afterwards.
UpgradeData Curve(float base, float powerMod, float scaling) {
  UpgradeData d;
  d.MaxLevel = 10;
  d.CostBase = base;
  d.CostPowerMod = powerMod;
  d.CostScaling = scaling;
  return d;
}

TEST(Upgrade, CostsFollowTheCurveOnWidenedFloats) {
  const UpgradeData rate = Curve(1.15f, 0.0f, 100.0f);
  Upgrade upgrade(UpgradeType::SpawnRate, &rate, 10);
  upgrade.SetLevel(2);
  // 100 x 1.15^2 = 132.25 with 1.15 as a float: 132.2499945...
  EXPECT_DOUBLE_EQ(upgrade.Cost(), 132.24999451637274);

  const UpgradeData fractional = Curve(2.0f, 0.1f, 1.0f);
  Upgrade spawn(UpgradeType::DoubleSpawn, &fractional, 10);
  spawn.SetLevel(3);
  // The exponent 0.1 + 3 is summed as a float (3.0999999), not as a double (3.1000000015).
  EXPECT_DOUBLE_EQ(spawn.Cost(), 8.574187133505122);

  UpgradeData level = Curve(1.2f, 0.5f, 50.0f);
  level.CostBase2 = 1.5f;
  level.CostPowerMod2 = 1.0f;
  Upgrade spawnLevel(UpgradeType::SpawnLevel, &level, 10);
  spawnLevel.SetLevel(4);
  // The spawn level multiplies two powers: 50 x 1.2^(0.5 + 4) x 1.5^(1 + 4), about 862.47.
  EXPECT_DOUBLE_EQ(spawnLevel.Cost(), 862.466002170857);

  // A type outside the known three gets a fixed, very high cost instead of a curve.
  Upgrade unknown(static_cast<UpgradeType>(7), &rate, 10);
  EXPECT_EQ(unknown.Cost(), 100000000.0);
}

TEST(Upgrade, ValueIsComputedInSinglePrecision) {
  UpgradeData d;
  d.StartValue = 0.5f;
  d.AmountPerLevel = 0.1f;
  Upgrade upgrade(UpgradeType::SpawnRate, &d, 5);
  upgrade.SetLevel(3);
  EXPECT_EQ(upgrade.CurrentValue(), 0.800000011920929);
  // Summing in double would give about 0.8000000045, so this tells the two ways of computing
  // apart.
  EXPECT_NE(upgrade.CurrentValue(), 0.5 + static_cast<double>(0.1f) * 3);
}

TEST(Upgrade, LevelUpStopsAtTheHighestLevel) {
  UpgradeData d;
  // The limit is the constructor's last argument, so the last three of the five calls change
  // nothing.
  Upgrade upgrade(UpgradeType::SpawnRate, &d, 2);
  for (int i = 0; i < 5; ++i) upgrade.LevelUp();
  EXPECT_EQ(upgrade.Level(), 2);
  // A copy starts again at level 0 and does not take the level along.
  EXPECT_EQ(upgrade.Copy().Level(), 0);
}

class UpgradeManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto data = std::make_shared<brimvale::UpgradeManagerData>();
    UpgradeData spawnLevel = Curve(1.5f, 0.0f, 10.0f);
    spawnLevel.CostBase2 = 1.0f;
    spawnLevel.StartValue = 0.0f;
    spawnLevel.AmountPerLevel = 1.0f;
    UpgradeData spawnRate = Curve(1.15f, 0.0f, 100.0f);
    spawnRate.AmountPerLevel = 0.25f;
    UpgradeData doubleSpawn = Curve(2.0f, 0.0f, 1000.0f);
    doubleSpawn.AmountPerLevel = 0.05f;
    // The order matters: entries are matched to upgrade types by position, spawn level first, then
    // spawn rate, then double spawn.
    data->Upgrades = {spawnLevel, spawnRate, doubleSpawn};
    manager.Initialise(data);
    // Records each toast with its duration, so tests can check both.
    toasts = brimvale::ToastRequest::OnShowMessage.Connect(
        [this](const std::string& text, float seconds) { shown.emplace_back(text, seconds); });
  }

  void WinBattles(double wins) { stats.ModifyStat("BattlesWon", wins); }
  // Unlocks elements in the order of their enum values, so Unlock(1) unlocks Grass.
  void Unlock(int count) {
    for (int i = 0; i < count; ++i) manager.UnlockElement(static_cast<ElementType>(i), true);
  }

  testing_support::TestWorld world;
  brimvale::ResourceManager& resources = Spawn<brimvale::ResourceManager>("Resources");
  brimvale::StatTracking& stats =
      Spawn<brimvale::StatTracking>("Stats", [](auto& s) { s.TrackedStats = {"BattlesWon", "UpgradesPurchased"}; });
  UpgradeManager& manager = Spawn<UpgradeManager>("Upgrades");
  std::vector<std::pair<std::string, float>> shown;
  engine::Subscription toasts;
};

// One starting state and what the player should see: a toast, the unlock screen or, with all four
// elements unlocked, neither.
struct UnlockCase {
  int unlocked;
  double wins;
  const char* toast;  // null: none
  bool unlockScreen;
};
// The fixture already derives from Test, so the parameter comes in through the interface class,
// which avoids a second Test base.
class ElementUnlockRule : public UpgradeManagerTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(ElementUnlockRule, ShowsTheToastOrTheUnlockScreenWhenTheSceneStarts) {
  // Elements and wins must be in place before the frame, because the rule is checked once when the
  // scene starts.
  Unlock(GetParam().unlocked);
  WinBattles(GetParam().wins);
  int screens = 0;
  auto screen = manager.onUnlockScreenRequested.Connect([&] { ++screens; });
  world.StepFrame();
  if (GetParam().toast) {
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, GetParam().toast);
    EXPECT_EQ(shown[0].second, 8.0f);
  } else {
    EXPECT_TRUE(shown.empty());
  }
  EXPECT_EQ(screens, GetParam().unlockScreen ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Wins, ElementUnlockRule,
    ::testing::Values(UnlockCase{0, 0, "Win 1 more battle to unlock a new element!", false},
                      UnlockCase{1, 0, "Win 3 more battles to unlock a new element!", false},
                      UnlockCase{2, 5, "Win 4 more battles to unlock a new element!", false},
                      UnlockCase{2, 8, "Win 1 more battle to unlock a new element!", false},
                      UnlockCase{2, 8.9, "Win 1 more battle to unlock a new element!", false},
                      UnlockCase{1, 3, nullptr, true}, UnlockCase{2, 9, nullptr, true},
                      UnlockCase{4, 0, nullptr, false}, UnlockCase{4, 500, nullptr, false}));

TEST_F(UpgradeManagerTest, BuyingWithExactlyTheCostSucceeds) {
  Unlock(1);
  // The cheapest upgrade of the element: spawn level at 10 gold.
  const double cost = manager.GetUpgradeCost(ElementType::Grass, UpgradeType::SpawnLevel);
  ASSERT_EQ(cost, 10.0);
  resources.SetResource(Resource::Gold, cost);
  // The badge is stricter than the purchase: at exactly 10 gold it stays off although buying would
  // succeed.
  EXPECT_FALSE(manager.GetUpgradeAvailable());  // needs strictly more than the cost
  resources.SetResource(Resource::Gold, cost + 0.5);
  EXPECT_TRUE(manager.GetUpgradeAvailable());
  resources.SetResource(Resource::Gold, cost);
  int upgrades = 0;
  auto listening = manager.onUpgrade.Connect([&] { ++upgrades; });
  EXPECT_TRUE(manager.BuyUpgrade(ElementType::Grass, UpgradeType::SpawnLevel));
  EXPECT_EQ(resources.GetAmount(Resource::Gold), 0);
  EXPECT_EQ(manager.GetUpgrade(ElementType::Grass, UpgradeType::SpawnLevel).Level(), 1);
  EXPECT_EQ(upgrades, 1);
  EXPECT_EQ(stats.GetStat("UpgradesPurchased"), 1);
  // No gold is left for the next level at 15, so the purchase is refused and the statistic must
  // not count it.
  EXPECT_FALSE(manager.BuyUpgrade(ElementType::Grass, UpgradeType::SpawnLevel));
  EXPECT_EQ(stats.GetStat("UpgradesPurchased"), 1);
}

// Every upgrade at MAX leaves nothing to buy, so the shop's badge must go off however rich the player is.
TEST_F(UpgradeManagerTest, NothingIsAvailableWhenEveryUpgradeIsAtItsHighestLevel) {
  Unlock(1);
  // More gold than any price here, so only the levels can turn the answer to false.
  resources.SetResource(Resource::Gold, 1e300);
  for (UpgradeType type : brimvale::EnumValues<UpgradeType>()) {
    // Checked before each type is raised to its limit: as long as one type is below it, something
    // can be bought.
    ASSERT_TRUE(manager.GetUpgradeAvailable());
    manager.SetUpgradeLevel(ElementType::Grass, type, manager.GetUpgrade(ElementType::Grass, type).MaxLevel);
  }
  EXPECT_FALSE(manager.GetUpgradeAvailable());
}

// The spawn-level card names what the purchase takes from the field, counting levels from 1.
TEST(UpgradeCardWarning, NamesTheDragonsAPurchaseRemoves) {
  using brimvale::UpgradeButton;
  EXPECT_EQ(UpgradeButton::RemovalWarning(0, 3.0), "");
  EXPECT_EQ(UpgradeButton::RemovalWarning(1, 3.0), "Removes 1 dragon below level 4.");
  EXPECT_EQ(UpgradeButton::RemovalWarning(5, 1.0), "Removes 5 dragons below level 2.");
  // The value counts from 0 and the text from 1, so 3.0 reads as level 4. With 1.5 the half is
  // rounded up, giving level 3.
  EXPECT_EQ(UpgradeButton::RemovalWarning(2, 1.5), "Removes 2 dragons below level 3.");
}

TEST_F(UpgradeManagerTest, PurchaseCompletesTheTutorialStepOnlyWhenCurrent) {
  std::vector<std::string> completed;
  auto listening = brimvale::TutorialLink::OnCompleteStepRequested.Connect(
      [&](const std::string& step) { completed.push_back(step); });
  resources.SetResource(Resource::Gold, 1e6);
  // No hook names a current step yet, so this purchase must complete nothing.
  manager.BuyUpgrade(ElementType::Grass, UpgradeType::SpawnLevel);
  EXPECT_TRUE(completed.empty());
  brimvale::TutorialLink::isCurrentStep = [](const std::string& step) { return step == "UpgradePurchase"; };
  manager.BuyUpgrade(ElementType::Grass, UpgradeType::SpawnLevel);
  EXPECT_EQ(completed, std::vector<std::string>{"UpgradePurchase"});
}

TEST_F(UpgradeManagerTest, UpgradeTexts) {
  manager.SetUpgradeLevel(ElementType::Fire, UpgradeType::SpawnLevel, 2);
  manager.SetUpgradeLevel(ElementType::Water, UpgradeType::SpawnRate, 3);
  manager.SetUpgradeLevel(ElementType::Wind, UpgradeType::DoubleSpawn, 3);
  // Level 2 gives the value 2, shown counting from 1 as level 3.
  EXPECT_EQ(manager.GetUpgradeString(ElementType::Fire, UpgradeType::SpawnLevel), "Fire dragons spawn at level 3.");
  // 10 - 0.75 = 9.25, the half rounded away from zero
  EXPECT_EQ(manager.GetUpgradeString(ElementType::Water, UpgradeType::SpawnRate),
            "Water dragons are spawned every 9.3 seconds.");
  // Three levels at 0.05 each make 15 %.
  EXPECT_EQ(manager.GetUpgradeString(ElementType::Wind, UpgradeType::DoubleSpawn),
            "15% chance to spawn two dragons instead of one.");
  // At level 0 the interval is a whole number and is written without a decimal.
  EXPECT_EQ(manager.GetUpgradeString(ElementType::Grass, UpgradeType::SpawnRate),
            "Grass dragons are spawned every 10 seconds.");
}

TEST_F(UpgradeManagerTest, InitialiseRebuildsAtLevelZeroWithNoElement) {
  Unlock(2);
  manager.SetUpgradeLevel(ElementType::Grass, UpgradeType::SpawnRate, 4);
  auto data = std::make_shared<brimvale::UpgradeManagerData>();
  data->Upgrades = {Curve(1, 0, 1), Curve(1, 0, 1), Curve(1, 0, 1)};
  // Initialising again drops every unlock and level, so saved progress has to be applied after it.
  manager.Initialise(data);
  EXPECT_TRUE(manager.GetUnlockedElements().empty());
  EXPECT_EQ(manager.GetUpgrade(ElementType::Grass, UpgradeType::SpawnRate).Level(), 0);
}

TEST_F(UpgradeManagerTest, UnlockingTwiceKeepsOneEntry) {
  int raised = 0;
  auto listening = manager.onElementUnlock.Connect([&] { ++raised; });
  manager.UnlockElement(ElementType::Water, false);
  manager.UnlockElement(ElementType::Water, false);
  EXPECT_EQ(manager.GetUnlockedElements(), std::vector<ElementType>{ElementType::Water});
  // The second unlock finds the element already there, so it adds no entry and raises no event.
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(manager.IsElementUnlocked(ElementType::Water));
  EXPECT_FALSE(manager.IsElementUnlocked(ElementType::Fire));
}

TEST_F(UpgradeManagerTest, IndicatorFollowsAffordability) {
  // The one-second tick that the end of this test waits for comes from here.
  Spawn<brimvale::GameManager>("GameManager");
  auto& badge = Spawn<brimvale::UpgradeAvailableIndicator>("Badge");
  Unlock(1);
  world.StepFrame();
  // The badge hides itself at the start, as there is no gold yet.
  EXPECT_FALSE(badge.gameObject().activeSelf());
  resources.SetResource(Resource::Gold, 1e9);
  // The level is 0 already, so only the event matters here and nothing becomes cheaper.
  manager.SetUpgradeLevel(ElementType::Grass, UpgradeType::SpawnRate, 0);  // any upgrade event refreshes it
  EXPECT_TRUE(badge.gameObject().activeSelf());
  resources.SetResource(Resource::Gold, 0);
  world.Step(1.0);  // and so does the slow tick, while it is hidden
  EXPECT_FALSE(badge.gameObject().activeSelf());
}

}  // namespace
