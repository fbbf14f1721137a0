/*
 * Checks how the creature spawner paces, levels and places its creatures on a running field.
 * StartSpawner adds a spawner with a bar and a label and unlocks an element, which puts the first
 * creature on the field; from there the tests step the world and time spawns by watching the
 * creature count. Upgrade values are changed through the fixture's shared upgradeData, and
 * tutorial checks are replaced through static hooks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/tutorial_link.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "field/creature_model.h"
#include "field_fixture.h"

namespace field_testing {
namespace {

using brimvale::CreatureSpawner;

class FieldCoreSpawnerTest : public FieldFixture {
 protected:
  // The spawner idles through the frame before the unlock; the unlock then spawns at once, so
  // callers get a field that already holds one creature.
  CreatureSpawner& StartSpawner(ElementType element = ElementType::Grass) {
    auto& spawner = AddSpawner();
    auto* bar = engine::CreateGameObject("Bar");
    spawner.progressBar = &bar->AddComponent<engine::ui::Image>();
    spawner.progressBar->type = engine::ui::Image::Type::Filled;
    spawner.levelLabel = &engine::CreateGameObject("Level")->AddComponent<engine::ui::Text>();
    world.StepFrame();
    upgrades->UnlockElement(element, false);
    return spawner;
  }
  int CreatureCount() const { return static_cast<int>(nodes->Creatures().size()); }
  // Game seconds until the field holds one creature more than now.
  double SecondsToNextSpawn(double limit = 30.0) {
    // Any change of the count ends the wait, a creature leaving included. If nothing happens the
    // result is about `limit`, so `limit` has to lie above the longest delay a test expects.
    const int before = CreatureCount();
    const double start = engine::Time::time();
    while (CreatureCount() == before && engine::Time::time() - start < limit) world.StepFrame();
    return engine::Time::time() - start;
  }
};

TEST_F(FieldCoreSpawnerTest, TheFirstUnlockSpawnsTheFirstCreatureOnTheTopRow) {
  auto& spawner = AddSpawner();
  world.StepFrame();
  EXPECT_FALSE(spawner.running);
  EXPECT_EQ(CreatureCount(), 0);
  upgrades->UnlockElement(ElementType::Water, false);
  ASSERT_EQ(CreatureCount(), 1);
  CreatureBehaviour* first = NodeAt(16).GetCurrentCreature();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->CreatureID, 0);
  EXPECT_EQ(first->CreatureElement, ElementType::Water);
  EXPECT_TRUE(spawner.running);
  EXPECT_EQ(spawner.CurrentSpawnType(), ElementType::Water);
  world.StepFrame();
  ASSERT_TRUE(spawner.currentObject);
  EXPECT_EQ(spawner.displayedID, 0);
}

struct DelayCase {
  float spawnRateValue;
  float rateMultiplier;
  float spawnSpeed;
  double expectedSeconds;
};
class SpawnDelay : public FieldCoreSpawnerTest, public ::testing::WithParamInterface<DelayCase> {};

// The wait is (10 - spawn rate value) / (rate multiplier * (1 + SpawnSpeed boost)). With 2.5, 3
// and 0.5 that is 7.5 / 4.5, about 1.67 s. Multiplier and trinket shorten the measured time but
// leave spawnDelay as it is.
TEST_P(SpawnDelay, FollowsUpgradesBoostsAndTrinkets) {
  const auto& c = GetParam();
  upgradeData->Upgrades[1].StartValue = c.spawnRateValue;
  if (c.spawnSpeed > 0.0f) SetTrinkets({{TrinketModifier::SpawnSpeed, c.spawnSpeed}});
  auto& spawner = StartSpawner();
  spawner.SetRateMultiplier(c.rateMultiplier);
  EXPECT_FLOAT_EQ(spawner.spawnDelay, 10.0f - c.spawnRateValue);
  SecondsToNextSpawn();  // the progress left over from the first spawn
  EXPECT_NEAR(SecondsToNextSpawn(), c.expectedSeconds, 2.0 / 60.0);
  EXPECT_NEAR(SecondsToNextSpawn(), c.expectedSeconds, 2.0 / 60.0);
}

INSTANTIATE_TEST_SUITE_P(Rates, SpawnDelay,
                         ::testing::Values(DelayCase{0.0f, 1.0f, 0.0f, 10.0}, DelayCase{2.5f, 1.0f, 0.0f, 7.5},
                                           DelayCase{2.5f, 2.0f, 0.0f, 3.75}, DelayCase{0.0f, 1.0f, 1.0f, 5.0},
                                           DelayCase{2.5f, 3.0f, 0.5f, 7.5 / 4.5}));

struct LevelCase {
  float spawnLevelValue;
  int levelBoost;
  int expectedLevel;
};
class SpawnLevel : public FieldCoreSpawnerTest, public ::testing::WithParamInterface<LevelCase> {};

// The upgrade value is truncated before the boost is added, then the sum is capped: 2.9 with boost
// 1 gives 2 + 1 = 3, and 11 with boost 5 gives 16, cut to 12, the top of 13 levels numbered from
// 0.
TEST_P(SpawnLevel, IsTheUpgradeTruncatedPlusTheBoostCappedAtTheTop) {
  const auto& c = GetParam();
  upgradeData->Upgrades[0].StartValue = c.spawnLevelValue;
  upgradeData->Upgrades[0].AmountPerLevel = 0.0f;
  auto& spawner = StartSpawner(ElementType::Fire);
  // Removes the creature that the unlock spawned, so the one examined below was spawned with the
  // boost in place.
  nodes->Reset();
  spawner.SetLevelBoost(c.levelBoost);
  EXPECT_EQ(spawner.levelLabel->text, std::to_string(c.expectedLevel + 1));
  EXPECT_EQ(spawner.id, Id(c.expectedLevel, ElementType::Fire));
  world.StepFrame();
  SecondsToNextSpawn();
  ASSERT_EQ(CreatureCount(), 1);
  EXPECT_EQ(nodes->Creatures()[0]->CreatureLevel(), c.expectedLevel);
  EXPECT_EQ(spawner.displayedID, spawner.id);
}

INSTANTIATE_TEST_SUITE_P(Levels, SpawnLevel,
                         ::testing::Values(LevelCase{2.9f, 0, 2}, LevelCase{2.9f, 1, 3}, LevelCase{0.0f, 0, 0},
                                           LevelCase{20.0f, 0, 12}, LevelCase{11.0f, 5, 12}));

TEST_F(FieldCoreSpawnerTest, DoubleSpawnGivesASecondCreatureAtItsChance) {
  // A new chance written to upgradeData counts for the next spawns without a restart. The extra
  // frame before counting catches a second creature that comes a frame after the first.
  auto run = [&](float chance, int spawns) {
    upgradeData->Upgrades[2].StartValue = chance;
    int doubles = 0;
    for (int i = 0; i < spawns; ++i) {
      nodes->Reset();
      world.StepFrame();
      SecondsToNextSpawn();
      world.StepFrame();
      doubles += CreatureCount() == 2 ? 1 : 0;
      EXPECT_LE(CreatureCount(), 2);
    }
    return doubles;
  };
  auto& spawner = StartSpawner();
  spawner.SetRateMultiplier(20.0f);  // half a second per spawn
  EXPECT_EQ(run(1.0f, 10), 10);
  EXPECT_EQ(run(0.0f, 10), 0);
  // 80 spawns at 0.25 average 20 doubles with a standard deviation near 3.9; the bounds 8 and 32
  // sit about three deviations away.
  const int quarter = run(0.25f, 80);
  EXPECT_GT(quarter, 8);
  EXPECT_LT(quarter, 32);
}

TEST_F(FieldCoreSpawnerTest, OnAFullFieldTheBarStaysFullAndNothingAccumulates) {
  auto& spawner = StartSpawner();
  for (int id = 0; id < 20; ++id)
    if (!NodeAt(id).GetCurrentCreature()) nodes->SpawnCreature(0, id, ElementType::Grass);
  world.Step(12.0);
  const float stuck = spawner.count;
  EXPECT_GT(stuck, spawner.spawnDelay);
  world.Step(5.0);
  EXPECT_EQ(spawner.count, stuck);
  EXPECT_GE(spawner.progressBar->fillAmount(), 1.0f);
  NodeAt(3).GetCurrentCreature()->SellCreature();
  // The count is already past the delay, so the freed node is refilled within two frames instead
  // of after a whole new delay, and the spawn brings the count back below it.
  world.StepFrames(2);
  EXPECT_NE(NodeAt(3).GetCurrentCreature(), nullptr);
  EXPECT_LT(spawner.count, spawner.spawnDelay);
}

TEST_F(FieldCoreSpawnerTest, DuringTheMergingDemoSpawningPausesAfterEachSpawn) {
  brimvale::TutorialLink::isCurrentStep = [](const std::string& s) { return s == "MergingDemo"; };
  auto& spawner = StartSpawner();
  SecondsToNextSpawn();
  EXPECT_FALSE(spawner.running);
  // Read after the wait, so the check holds whether that wait ended with a spawn or at its limit.
  const int count = CreatureCount();
  world.Step(25.0);
  EXPECT_EQ(CreatureCount(), count);
  spawner.StartTimer();
  SecondsToNextSpawn();
  EXPECT_EQ(CreatureCount(), count + 1);
}

struct AwayCase {
  double seconds;
  int creatures;
};
class IdleRecovery : public FieldCoreSpawnerTest, public ::testing::WithParamInterface<AwayCase> {};

// Away time is divided by ten and truncated, so 59 s gives 5; 3600 s would give 360 but stops at
// 20, the number of nodes.
TEST_P(IdleRecovery, OneCreaturePerTenSecondsUpToTwenty) {
  auto& spawner = StartSpawner();
  nodes->Reset();
  world.StepFrame();
  spawner.OnRecoverFromIdle(GetParam().seconds);
  EXPECT_EQ(CreatureCount(), GetParam().creatures);
}

INSTANTIATE_TEST_SUITE_P(Away, IdleRecovery,
                         ::testing::Values(AwayCase{9.0, 0}, AwayCase{59.0, 5}, AwayCase{200.0, 20},
                                           AwayCase{3600.0, 20}));

TEST_F(FieldCoreSpawnerTest, NoIdleSpawnsBeforeTheMergingDemoIsComplete) {
  // With the step reported as incomplete, 120 s away, otherwise worth 12 creatures, gives none.
  CreatureSpawner::isTutorialStepComplete = [](const std::string&) { return false; };
  auto& spawner = StartSpawner();
  nodes->Reset();
  world.StepFrame();
  spawner.OnRecoverFromIdle(120.0);
  EXPECT_EQ(CreatureCount(), 0);
}

TEST_F(FieldCoreSpawnerTest, ChoosingAnElementSwitchesItsToggleAndThePreview) {
  auto& spawner = AddSpawner();
  std::vector<engine::ui::Toggle*> toggles;
  for (ElementType e : {ElementType::Grass, ElementType::Water}) {
    auto& toggle = engine::CreateGameObject("Toggle")->AddComponent<engine::ui::Toggle>();
    spawner.spawnToggles.push_back({e, &toggle});
    toggles.push_back(&toggle);
  }
  world.StepFrame();
  upgrades->UnlockElement(ElementType::Grass, false);
  upgrades->UnlockElement(ElementType::Water, false);
  // Unlocking a second element must not move the choice: Grass, unlocked first, keeps its toggle.
  EXPECT_TRUE(toggles[0]->isOn());
  EXPECT_FALSE(toggles[1]->isOn());
  spawner.SetElement(static_cast<int>(ElementType::Water));
  spawner.UpdateToggles();
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[1]->isOn());
  world.StepFrame();
  ASSERT_TRUE(spawner.currentObject);
  auto* model = spawner.currentObject->GetComponent<brimvale::CreatureModel>();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->element, ElementType::Water);
}

}  // namespace
}  // namespace field_testing
