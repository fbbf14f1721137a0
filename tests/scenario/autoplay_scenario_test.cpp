#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/autoplay_income_check.h"
#include "core/game_manager.h"
#include "core/stat_tracking.h"
#include "economy/upgrade_manager.h"
#include "field/tutorial_manager.h"
#include "support/test_world.h"

namespace {

// The built-in player on the real game for some minutes of game time: it gets through the
// tutorial, earns, merges and buys, and the field's income stays the sum of its creatures'.
TEST(AutoplayScenario, PlaysANewGameAndKeepsTheIncomeBooks) {
  testing_support::TestWorld world{5};
  world.BootGame();
  brimvale::app::Autoplayer player(world.engine(), 5);

  long ticks = 0;
  std::vector<std::string> failures;
  engine::Subscription audit = brimvale::GameManager::OnSlowUpdate.Connect([&] {
    ++ticks;
    const auto result = brimvale::app::AutoplayIncomeCheck::Check();
    if (!result.ok && failures.size() < 5) failures.push_back(result.Describe());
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
}

}  // namespace
