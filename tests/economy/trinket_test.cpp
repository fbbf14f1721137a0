/*
 * Checks trinkets on their own and in the manager's equip slots. A trinket gathers pieces, unlocks
 * with the first of them and spends them on levels. The manager turns the equipped trinkets into
 * stat boosts of level times boost per level, and raises an event when the slots change. The
 * fixture starts with four unlocked trinkets, so each test only sets the levels it needs.
 */
#include <gtest/gtest.h>

#include "economy/trinket.h"
#include "economy/trinket_manager.h"
#include "economy_scene.h"
#include "support/test_world.h"

namespace {

using brimvale::Trinket;
using brimvale::TrinketManager;
using brimvale::TrinketModifier;
using economy_tests::Spawn;

brimvale::TrinketData Data(TrinketModifier modifier, float boost) {
  return {"effect", static_cast<int>(modifier), boost, "icon"};
}

class TrinketManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    brimvale::TrinketManagerData data;
    // The first two share a modifier on purpose, so the tests can see which of them counts.
    data.Trinkets = {Data(TrinketModifier::MaxHP, 0.05f), Data(TrinketModifier::MaxHP, 0.2f),
                     Data(TrinketModifier::Earnings, 0.02f), Data(TrinketModifier::SpawnSpeed, 0.1f)};
    manager.Initialise(data);
    for (const auto& t : manager.Trinkets()) t->SetProgress(1, 0);
    // Connected last, so changes made while loading are not counted.
    changes = manager.OnEquippedTrinketsChanged.Connect([this](const TrinketManager::EquippedSlots&) { ++raised; });
  }
  Trinket& At(int i) { return *manager.Trinkets()[i]; }

  testing_support::TestWorld world;
  TrinketManager& manager = Spawn<TrinketManager>("Trinkets");
  int raised = 0;
  engine::Subscription changes;
};

TEST_F(TrinketManagerTest, CheckStatIsZeroForEveryModifierWithNothingEquipped) {
  for (TrinketModifier modifier : brimvale::EnumValues<TrinketModifier>()) EXPECT_EQ(manager.CheckStat(modifier), 0.0f);
}

TEST_F(TrinketManagerTest, CheckStatTakesTheLowerSlotOfTwoTrinketsWithOneModifier) {
  At(0).SetProgress(3, 0);  // 0.15
  At(1).SetProgress(2, 0);  // 0.40
  // The trinket for the higher slot is equipped first, and its boost is the larger one. The 0.15
  // therefore shows that the slot number decides, not the time of equipping, the bigger value or
  // the sum.
  manager.EquipTrinket(1, 2);
  manager.EquipTrinket(0, 0);
  EXPECT_FLOAT_EQ(manager.CheckStat(TrinketModifier::MaxHP), 0.15f);
  manager.UnequipTrinket(0);
  EXPECT_FLOAT_EQ(manager.CheckStat(TrinketModifier::MaxHP), 0.4f);
}

TEST_F(TrinketManagerTest, CheckStatReadsEachModifierFromItsTrinket) {
  At(2).SetProgress(5, 0);
  manager.EquipTrinket(2, 0);
  manager.EquipTrinket(3, 1);
  EXPECT_FLOAT_EQ(manager.CheckStat(TrinketModifier::Earnings), 0.1f);  // level 5 at 2 % each
  EXPECT_FLOAT_EQ(manager.CheckStat(TrinketModifier::SpawnSpeed), 0.1f);
  EXPECT_EQ(manager.CheckStat(TrinketModifier::MaxHP), 0.0f);
}

TEST_F(TrinketManagerTest, EquippingIntoAnOccupiedSlotUnequipsThePrevious) {
  manager.EquipTrinket(0, 1);
  // Leaves only the events of the replacement in the count.
  raised = 0;
  manager.EquipTrinket(3, 1);
  EXPECT_FALSE(At(0).Equipped());
  EXPECT_TRUE(At(3).Equipped());
  EXPECT_EQ(manager.Equipped()[1].get(), &At(3));
  EXPECT_EQ(raised, 2);  // once for the unequip, once for the equip
}

TEST_F(TrinketManagerTest, SavedSlotsIgnoreEmptyAndUnknownEntries) {
  // In turn: -1 for an empty slot, an index with no trinket behind it, which is logged, and a slot
  // number past the last slot. Each one leaves the slots unchanged.
  manager.EquipTrinket(-1, 0);
  manager.EquipTrinket(99, 0);
  manager.EquipTrinket(0, 3);
  for (const auto& slot : manager.Equipped()) EXPECT_EQ(slot, nullptr);
  EXPECT_TRUE(world.LogContains("No trinket 99"));
}

TEST_F(TrinketManagerTest, RaisesTheSlotsOnceWhenTheSceneStarts) {
  world.StepFrame();
  // Nothing is equipped, yet the event comes once, so listeners get a starting state without
  // asking for it.
  EXPECT_EQ(raised, 1);
}

TEST(Trinket, FirstPiecesUnlockAndStayAsPieces) {
  Trinket trinket(0, Data(TrinketModifier::AttackSpeed, 0.05f));
  int unlocks = 0, updates = 0;
  auto a = trinket.onTrinketUnlock.Connect([&] { ++unlocks; });
  auto b = trinket.onTrinketUpdate.Connect([&] { ++updates; });
  trinket.AddXP(5);
  EXPECT_EQ(trinket.Level, 1);
  // Unlocking is free: all five pieces are still there to pay for the next level.
  EXPECT_EQ(trinket.XP, 5);
  EXPECT_EQ(unlocks, 1);
  trinket.AddXP(1);
  EXPECT_EQ(unlocks, 1);
  // Every gain raises an update, including the one that also unlocks.
  EXPECT_EQ(updates, 2);
}

struct LevelCase {
  int level, xp, expectedLevel, expectedXP;
};
class TrinketLevelUp : public ::testing::TestWithParam<LevelCase> {};

TEST_P(TrinketLevelUp, OneLevelPerPressSurplusStays) {
  Trinket trinket(0, Data(TrinketModifier::MaxHP, 0.05f));
  trinket.SetProgress(GetParam().level, GetParam().xp);
  // Does nothing when the pieces fall short. The price is three pieces per current level: 3 at
  // level 1, 6 at level 2, 9 at level 3.
  trinket.LevelUp();
  EXPECT_EQ(trinket.Level, GetParam().expectedLevel);
  EXPECT_EQ(trinket.XP, GetParam().expectedXP);
}

INSTANTIATE_TEST_SUITE_P(Pieces, TrinketLevelUp,
                         ::testing::Values(LevelCase{1, 5, 2, 2},   // 5 pieces: level 2 with 2 left
                                           LevelCase{2, 2, 2, 2},   // needs 6
                                           LevelCase{3, 9, 4, 0},   // exactly enough
                                           LevelCase{1, 20, 2, 17}  // one level per press
                                           ));

TEST(Trinket, DataStringRoundTrips) {
  Trinket trinket(0, Data(TrinketModifier::MaxHP, 0.05f));
  trinket.SetProgress(2, 1);
  EXPECT_EQ(trinket.GetDataString(), "2:1");
  Trinket copy(0, Data(TrinketModifier::MaxHP, 0.05f));
  EXPECT_TRUE(copy.Parse("2:1"));
  EXPECT_EQ(copy.Level, 2);
  EXPECT_EQ(copy.XP, 1);
  // No separator, a level that is no number, missing pieces, trailing text and a negative level
  // are all refused, and the earlier 2:1 must survive each attempt untouched.
  for (const char* broken : {"", "2", "a:1", "2:", "2:1x", "-1:3"}) {
    EXPECT_FALSE(copy.Parse(broken)) << broken;
    EXPECT_EQ(copy.GetDataString(), "2:1") << broken;
  }
}

}  // namespace
