#include <gtest/gtest.h>

#include "battle/battle_manager.h"

#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/autoplay_income_check.h"
#include "core/game_manager.h"
#include "core/stat_tracking.h"
#include "core/tutorial_link.h"
#include "economy/resource_manager.h"
#include "economy/upgrade_manager.h"
#include "core/object_finder.h"
#include "field/creature_spawner.h"
#include "field/tutorial_manager.h"
#include "platform/preferences_store.h"
#include "scenes/field_hud_widgets.h"
#include "support/kept_data_dir.h"
#include "support/test_world.h"

namespace {

using brimvale::ElementType;

// The built-in player on the real game for some minutes of game time: it gets through the
// tutorial, earns, merges and buys, and the field's income stays the sum of its creatures'.
TEST(AutoplayScenario, PlaysANewGameAndKeepsTheIncomeBooks) {
  testing_support::TestWorld world{5};
  world.BootGame();
  brimvale::app::Autoplayer player(world.engine(), 5);

  long ticks = 0;
  std::vector<std::string> failures;
  bool battledBeforeTheTutorialAsked = false;
  engine::Subscription audit = brimvale::GameManager::OnSlowUpdate.Connect([&] {
    ++ticks;
    const auto result = brimvale::app::AutoplayIncomeCheck::Check();
    if (!result.ok && failures.size() < 5) failures.push_back(result.Describe());
    // A new player follows the tutorial to its battle, not the first hatchling into a fight.
    if (brimvale::TutorialLink::IsCurrentStep("MergingDemo") || brimvale::TutorialLink::IsCurrentStep("ShopOpen") ||
        brimvale::TutorialLink::IsCurrentStep("UpgradePurchase"))
      battledBeforeTheTutorialAsked |= player.counts().battleDrops > 0;
  });

  constexpr double kMinutes = 5.0;
  world.Step(kMinutes * 60.0);

  auto* stats = brimvale::StatTracking::Instance();
  ASSERT_NE(stats, nullptr);
  // Game time stands still while the splash shows (about five seconds).
  EXPECT_GE(ticks, static_cast<long>(kMinutes * 60.0) - 8);
  EXPECT_TRUE(failures.empty()) << failures.front();
  EXPECT_GT(stats->GetStat("GoldEarned"), 1000.0);
  EXPECT_GE(stats->GetStat("MergesDone"), 10.0);
  EXPECT_GE(stats->GetStat("UpgradesPurchased"), 1.0);
  EXPECT_FALSE(brimvale::UpgradeManager::Instance()->GetUnlockedElements().empty());
  auto* tutorial = brimvale::TutorialManager::instance();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_TRUE(tutorial->IsStepComplete("UpgradePurchase")) << "last: " << player.lastAction();
  EXPECT_GT(player.counts().mergeAttempts, 0);
  EXPECT_FALSE(battledBeforeTheTutorialAsked);

  // A second element, hatched from now on: the shop shows one element's page at a time, and the
  // player turns to the hatching element's page instead of buying what the shown page offers.
  const auto backOnTheField = [&world] {
    for (int i = 0; i < 120 && (brimvale::BattleManager::Instance() || !brimvale::FieldHudWidgets::Find()); ++i)
      world.Step(1.0);
  };
  backOnTheField();
  auto* upgrades = brimvale::UpgradeManager::Instance();
  ASSERT_NE(upgrades, nullptr) << "last: " << player.lastAction();
  const ElementType first = upgrades->GetUnlockedElements().front();
  const ElementType second = first == ElementType::Wind ? ElementType::Grass : ElementType::Wind;
  upgrades->UnlockElement(second, true);
  auto* spawner = brimvale::ObjectFinder::FindObjectOfType<brimvale::CreatureSpawner>();
  ASSERT_NE(spawner, nullptr);
  spawner->SetElement(second);
  brimvale::ResourceManager::Instance()->AddResource(brimvale::Resource::Gold, 1e6);
  world.Step(60.0);
  backOnTheField();
  upgrades = brimvale::UpgradeManager::Instance();  // a battle's scene change makes the field anew
  ASSERT_NE(upgrades, nullptr);
  EXPECT_GT(upgrades->GetUpgrade(second, brimvale::UpgradeType::SpawnLevel).Level(), 0)
      << "last: " << player.lastAction();
}

// With the minigame's cooldown already over, the player goes to target practice, throws through
// the drag a player uses, hits most throws, collects and comes back to the field.
TEST(AutoplayScenario, PlaysARoundOfTargetPracticeWhenTheCooldownAllows) {
  testing_support::KeptDataDir dir("autoplay-minigame");
  testing_support::TestWorld world(9, dir.path());
  platform::PreferencesStore::Shared().Set("MinigameSaveData", R"({"_time":100000.0})");
  world.BootGame();
  brimvale::app::Autoplayer player(world.engine(), 9);

  world.Step(120.0);

  EXPECT_EQ(player.counts().minigameRounds, 1);
  const double smashed = brimvale::StatTracking::Instance()->GetStat("TargetsSmashed");
  EXPECT_GE(smashed, 10.0);
  ASSERT_GT(player.counts().minigameThrows, 0);
  EXPECT_GE(smashed / static_cast<double>(player.counts().minigameThrows), 0.7)
      << smashed << " of " << player.counts().minigameThrows;
  // Back from the round: on the field, or already off to a battle from it.
  EXPECT_TRUE(brimvale::FieldHudWidgets::Find() != nullptr || brimvale::BattleManager::Instance() != nullptr)
      << "last: " << player.lastAction();
}

}  // namespace
