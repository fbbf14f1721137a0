/*
 * Tests what creatures earn: the gold they pay about once a second and the CurrentIncomePerSecond
 * total that follows the field. The payment tests place a creature, step past a payment and read
 * the gold; a creature of level n has a base income of 10 x 2^n, which boosts and trinkets
 * multiply. The total is tested by changing the field through merge, spawn, sale, upgrade or reset
 * and comparing the running figure with known sums or a fresh count.
 */
#include <gtest/gtest.h>

#include "field/node_gold_popup.h"
#include "field_fixture.h"

namespace field_testing {
namespace {

class FieldCoreIncomeTest : public FieldFixture {};

TEST_F(FieldCoreIncomeTest, ALevelThreeCreaturePaysEightyGoldEverySecond) {
  Place(6, 3, ElementType::Fire);
  world.Step(0.5);
  EXPECT_EQ(resources->GetAmount(Resource::Gold), 0.0);
  world.Step(1.0);  // first payment about a second after it appeared
  EXPECT_EQ(resources->GetAmount(Resource::Gold), 80.0);
  world.Step(1.0);
  EXPECT_EQ(resources->GetAmount(Resource::Gold), 160.0);
  auto* popup = NodeAt(6).ResourceText.get();
  ASSERT_NE(popup, nullptr);
  // The popup shows the single payment, not the 160 gathered so far.
  EXPECT_EQ(popup->text->text, "<sprite=0>80");
}

TEST_F(FieldCoreIncomeTest, PaymentsFollowGameTime) {
  Place(6, 0, ElementType::Fire);
  // Five seconds at scale 0 must pay nothing and leave nothing owed: 1.1 s at normal speed then
  // yields one payment of 10. The scale is static state of engine::Time, so it has to be set back.
  engine::Time::SetTimeScale(0.0f);
  world.Step(5.0);
  EXPECT_EQ(resources->GetAmount(Resource::Gold), 0.0);
  engine::Time::SetTimeScale(1.0f);
  world.Step(1.1);
  EXPECT_EQ(resources->GetAmount(Resource::Gold), 10.0);
}

struct PaymentCase {
  float temporaryBoost;  // added to the temporary multiplier
  float earnings;
  float doubleChance;
  double expected;  // one payment of a level-3 creature
};
class Payment : public FieldCoreIncomeTest, public ::testing::WithParamInterface<PaymentCase> {};

// The 1.5 s step holds exactly one payment. With earnings of 0.5 it is 80 x 1.5 x 1.5 = 180, and a
// temporary boost of 1 doubles that to 360. A double chance of 1 makes the doubling certain, so
// the result does not depend on luck.
TEST_P(Payment, IsTheIncomeTimesTheMultipliers) {
  const auto& c = GetParam();
  if (c.temporaryBoost != 0.0f) resources->ModifyTemporaryGenerationMultiplier(c.temporaryBoost);
  SetTrinkets({{TrinketModifier::Earnings, c.earnings}, {TrinketModifier::IncomeDoubleChance, c.doubleChance}});
  Place(6, 3, ElementType::Fire);
  world.Step(1.5);
  EXPECT_DOUBLE_EQ(resources->GetAmount(Resource::Gold), c.expected);
}

// Earnings enters twice: once by itself and once inside the income multiplier.
INSTANTIATE_TEST_SUITE_P(Multipliers, Payment,
                         ::testing::Values(PaymentCase{0.0f, 0.0f, 0.0f, 80.0}, PaymentCase{1.0f, 0.0f, 0.0f, 160.0},
                                           PaymentCase{0.0f, 0.5f, 0.0f, 180.0}, PaymentCase{1.0f, 0.5f, 0.0f, 360.0},
                                           PaymentCase{0.0f, 0.0f, 1.0f, 160.0}));

TEST_F(FieldCoreIncomeTest, IncomePerSecondIsTheSumOfTheFieldsCreatures) {
  // Recounts the income from the creatures themselves, so a running total that drifts is reported
  // with the step that caused it.
  auto check = [&](const char* when) {
    EXPECT_DOUBLE_EQ(resources->CurrentIncomePerSecond, SumOfCreatureIncomes()) << when;
  };
  auto& a = Place(16, 0, ElementType::Grass);
  Place(17, 0, ElementType::Grass);
  Place(18, 4, ElementType::Water);
  EXPECT_DOUBLE_EQ(resources->CurrentIncomePerSecond, 10.0 + 10.0 + 160.0);
  check("after placing");

  // The merge trades two incomes of 10 for one of 20, so the total stays at 180. The creature
  // behind a is gone afterwards and must not be used again.
  DragTo(a, NodeAt(17));
  EXPECT_DOUBLE_EQ(resources->CurrentIncomePerSecond, 20.0 + 160.0);
  check("after a merge");

  nodes->SpawnCreature(Id(2, ElementType::Fire), ElementType::Fire);
  world.StepFrame();
  check("after a spawn");

  NodeAt(18).GetCurrentCreature()->SellCreature();
  world.StepFrame();
  check("after a sale");

  nodes->Reset();
  world.StepFrame();
  EXPECT_DOUBLE_EQ(resources->CurrentIncomePerSecond, 0.0);
}

// A gold bonus or idle payout in the same frame must not pay for a creature that just left.
TEST_F(FieldCoreIncomeTest, IncomeLeavesWithTheCreatureAtOnceNotAtTheEndOfTheFrame) {
  Place(16, 3, ElementType::Fire);
  Place(17, 1, ElementType::Water);
  // No frame is stepped before the checks, since a step would also let a late correction pass.
  NodeAt(17).GetCurrentCreature()->SellCreature();
  EXPECT_DOUBLE_EQ(resources->CurrentIncomePerSecond, SumOfCreatureIncomes());
  nodes->Reset();
  EXPECT_DOUBLE_EQ(resources->CurrentIncomePerSecond, 0.0);
}

TEST_F(FieldCoreIncomeTest, ASpawnLevelUpgradeRemovesTheCreaturesBelowIt) {
  // Node number and level agree here: a spawn level of 2 clears nodes 0 and 1, and raising it to 3
  // clears node 2 as well. The creature of level 3 sits exactly on the limit and stays.
  for (int level = 0; level < 4; ++level) Place(level, level, ElementType::Grass);
  auto& water = Place(4, 0, ElementType::Water);
  const double gold = resources->GetAmount(Resource::Gold);
  upgrades->SetUpgradeLevel(ElementType::Grass, UpgradeType::SpawnLevel, 2);
  world.StepFrame();
  EXPECT_EQ(NodeAt(0).GetCurrentCreature(), nullptr);
  EXPECT_EQ(NodeAt(1).GetCurrentCreature(), nullptr);
  ASSERT_NE(NodeAt(2).GetCurrentCreature(), nullptr);
  upgrades->SetUpgradeLevel(ElementType::Grass, UpgradeType::SpawnLevel, 3);
  world.StepFrame();
  EXPECT_EQ(NodeAt(2).GetCurrentCreature(), nullptr);
  ASSERT_NE(NodeAt(3).GetCurrentCreature(), nullptr);
  EXPECT_EQ(NodeAt(3).GetCurrentCreature()->CreatureLevel(), 3);
  // The upgrade is for Grass alone, so the Water creature survives at level 0 and adds its 10 to
  // the 80 of level 3.
  EXPECT_EQ(NodeAt(4).GetCurrentCreature(), &water);
  EXPECT_EQ(NodeAt(0).levelText->text, "?");
  EXPECT_DOUBLE_EQ(resources->CurrentIncomePerSecond, 80.0 + 10.0);
  EXPECT_EQ(resources->GetAmount(Resource::Gold), gold);  // no gold for removed creatures
}

}  // namespace
}  // namespace field_testing
