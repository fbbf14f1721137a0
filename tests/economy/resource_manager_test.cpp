/*
 * Checks the currency totals, the rule of one manager at a time, the gold statistic and the income
 * multipliers. The fixture counts change events, so a refused change can be told from one that was
 * carried out. Earned gold is gathered in the resource manager and handed to the stat tracker once
 * per second, so that test has to step time before it reads the stat.
 */
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "economy/resource_manager.h"
#include "core/stat_tracking.h"
#include "economy/trinket_manager.h"
#include "economy_scene.h"
#include "support/test_world.h"

namespace {

using brimvale::Resource;
using brimvale::ResourceManager;
using brimvale::StatTracking;
using economy_tests::Spawn;

class ResourceManagerTest : public ::testing::Test {
 protected:
  testing_support::TestWorld world;
  ResourceManager& resources = Spawn<ResourceManager>("Resources");
  int updates = 0;
  // Held as a member so it lasts for the whole test, and declared after the counter its callback
  // raises.
  engine::Subscription counting = resources.OnResourceUpdate.Connect([this] { ++updates; });
};

TEST_F(ResourceManagerTest, StartsWithNothing) {
  EXPECT_EQ(resources.GetAmount(Resource::Gold), 0.0);
  EXPECT_EQ(resources.GetAmount(Resource::Gems), 0.0);
  EXPECT_EQ(ResourceManager::Instance(), &resources);
}

TEST_F(ResourceManagerTest, RemoveResourceRefusesMoreThanTheAmount) {
  resources.SetResource(Resource::Gold, 50);
  // Discards whatever setting the gold has counted, so the zero below speaks for the refused
  // removal alone.
  updates = 0;
  EXPECT_FALSE(resources.RemoveResource(Resource::Gold, 50.01));
  EXPECT_EQ(resources.GetAmount(Resource::Gold), 50);
  EXPECT_EQ(updates, 0);
  // Spending the whole amount is allowed; only more than that is refused.
  EXPECT_TRUE(resources.RemoveResource(Resource::Gold, 50));
  EXPECT_EQ(resources.GetAmount(Resource::Gold), 0);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(resources.RemoveResource(Resource::Gems, 1));
}

TEST_F(ResourceManagerTest, SecondManagerDestroysItself) {
  auto& second = Spawn<ResourceManager>("Resources2");
  EXPECT_FALSE(second.IsAlive());
  EXPECT_EQ(ResourceManager::Instance(), &resources);
  engine::Destroy(&resources.gameObject());
  // With the surviving manager destroyed, the instance pointer is cleared and does not pass to the
  // second one.
  EXPECT_EQ(ResourceManager::Instance(), nullptr);
}

TEST_F(ResourceManagerTest, GoldEarnedTicksOncePerSecondWithTheGoldSinceTheLastTick) {
  Spawn<brimvale::GameManager>("GameManager");
  auto& stats = Spawn<StatTracking>("Stats", [](StatTracking& s) { s.TrackedStats = {"GoldEarned"}; });
  world.StepFrame();  // the managers start; the first tick reports nothing yet
  EXPECT_EQ(stats.GetStat("GoldEarned"), 0.0);

  resources.AddResource(Resource::Gold, 120);
  resources.AddResource(Resource::Gold, 30);
  resources.AddResource(Resource::Gems, 999);  // gems are no gold
  EXPECT_EQ(stats.GetStat("GoldEarned"), 0.0);
  world.Step(1.0);
  // 120 + 30 gold arrive as one sum of 150, and the tally then starts again from zero.
  EXPECT_EQ(stats.GetStat("GoldEarned"), 150.0);
  EXPECT_EQ(resources.GoldGeneratedSinceTick(), 0.0);

  world.Step(1.0);  // no gold gained: the tick adds 0
  EXPECT_EQ(stats.GetStat("GoldEarned"), 150.0);
  resources.AddResource(Resource::Gold, 5);
  world.Step(1.0);
  EXPECT_EQ(stats.GetStat("GoldEarned"), 155.0);
}

TEST_F(ResourceManagerTest, MultipliersAndEarningsTrinket) {
  resources.CurrentIncomePerSecond = 40;
  // The argument is added to a multiplier of 1, so 1.0 gives 2, and with the premium 1.5 the
  // product is 3.
  resources.ModifyTemporaryGenerationMultiplier(1.0f);  // a doubling boost
  resources.SetPremiumIncomeMultiplier(1.5f);
  EXPECT_FLOAT_EQ(resources.IncomeMultiplier(), 3.0f);
  EXPECT_DOUBLE_EQ(resources.GetOutputForSeconds(10), 40 * 10 * 1.5);  // the temporary boost is left out

  auto& trinkets = Spawn<brimvale::TrinketManager>("Trinkets");
  brimvale::TrinketManagerData data;
  data.Trinkets.push_back({"Earnings", static_cast<int>(brimvale::TrinketModifier::Earnings), 0.1f, "Earnings"});
  trinkets.Initialise(data);
  // Level 2 at 0.1 per level is a 20 % boost, which takes the multiplier from 3.0 to 3.6 and the
  // ten-second output from 600 to 720.
  trinkets.Trinkets()[0]->SetProgress(2, 0);
  trinkets.EquipTrinket(0, 1);
  EXPECT_FLOAT_EQ(resources.IncomeMultiplier(), 3.0f * 1.2f);
  EXPECT_NEAR(resources.GetOutputForSeconds(10), 40 * 10 * 1.5 * 1.2, 1e-4);
}

}  // namespace
