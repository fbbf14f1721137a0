/*
 * Checks how a battle reward is worded and how claiming it pays out. The text test compares
 * ToString and both forms of LineText; the claim tests let Claim find the spawned managers by
 * itself and then read their totals.
 */
#include <gtest/gtest.h>

#include "battle/battle_reward.h"
#include "economy/consumable_manager.h"
#include "economy/resource_manager.h"
#include "economy/economy_scene.h"
#include "support/test_world.h"

namespace {

using brimvale::BattleReward;
using brimvale::BattleRewardType;
using brimvale::Consumable;
using brimvale::ConsumableManager;
using brimvale::Resource;
using brimvale::ResourceManager;
using economy_tests::Spawn;

struct TextCase {
  BattleReward reward;
  std::string text;
  std::string line;
};

TEST(BattleRewardText, NamesTheAmountAndTheKind) {
  // Half amounts round up, so 2.5 gems read as 3, and LineText shortens thousands where ToString
  // does not, 12500 becoming 12.5k. Gold has no singular: one is still 1 Coins.
  const TextCase cases[] = {
      {{BattleRewardType::Potion, 1}, "1 Potion", "1 Potion"},
      {{BattleRewardType::Potion, 2}, "2 Potions", "2 Potions"},
      {{BattleRewardType::Gold, 500}, "500 Coins", "500 Gold"},
      {{BattleRewardType::Gold, 1}, "1 Coins", "1 Gold"},
      {{BattleRewardType::Gem, 3}, "3 Gems", "3 Gems"},
      {{BattleRewardType::Gem, 2.5}, "3 Gems", "3 Gems"},
      {{BattleRewardType::Gold, 12500}, "12500 Coins", "12.5k Gold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.reward.ToString(), c.text);
    EXPECT_EQ(c.reward.LineText(false), c.line);
    EXPECT_EQ(c.reward.LineText(true), ResourceManager::CurrencyToString(c.reward.amount));
  }
}

class BattleRewardClaim : public ::testing::Test {
 protected:
  // world comes first because the two references below spawn objects while the members are being
  // initialised.
  testing_support::TestWorld world;
  ResourceManager& resources = Spawn<ResourceManager>("Resources");
  ConsumableManager& consumables = Spawn<ConsumableManager>("Consumables");
};

TEST_F(BattleRewardClaim, PaysEachKindIntoItsOwnTotal) {
  BattleReward{BattleRewardType::Gold, 500}.Claim();
  BattleReward{BattleRewardType::Gem, 3}.Claim();
  BattleReward{BattleRewardType::Potion, 2}.Claim();
  EXPECT_EQ(resources.GetAmount(Resource::Gold), 500);
  EXPECT_EQ(resources.GetAmount(Resource::Gems), 3);
  EXPECT_EQ(consumables.GetTotal(Consumable::Potion), 2);
}

TEST_F(BattleRewardClaim, AnUnknownKindPaysNothing) {
  // The cast gives a kind that none of the totals belongs to; Claim must leave all three at 0.
  BattleReward{static_cast<BattleRewardType>(7), 50}.Claim();
  EXPECT_EQ(resources.GetAmount(Resource::Gold), 0);
  EXPECT_EQ(resources.GetAmount(Resource::Gems), 0);
  EXPECT_EQ(consumables.GetTotal(Consumable::Potion), 0);
}

}  // namespace
