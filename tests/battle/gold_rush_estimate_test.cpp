/*
 * Checks the estimated earnings of a gold battle, both the calculation and the text made from it.
 */
#include <gtest/gtest.h>

#include "battle/gold_rush.h"
#include "battle/screens/gold_battle_potential_output_text.h"

namespace {

struct EstimateCase {
  double income;
  float goldMultiplier;
  float incomeMultiplier;
  float battleTime;
  float attack;
  double expected;
};

TEST(GoldRushEstimate, ScalesIncomeByTheChestTheClockAndTheStrongestCreature) {
  // Each expected value is the income times both multipliers, the clock, 1.75 and (1 + attack /
  // 5). In the third row 10 * 2 * 1.5 * 30 is 900, 1.75 makes it 1575, and attack 10 triples that
  // to 4725.
  const EstimateCase cases[] = {
      {10.0, 1.0f, 1.0f, 30.0f, 0.0f, 525.0},        // no creature: attack adds nothing
      {10.0, 1.0f, 1.0f, 30.0f, 5.0f, 1050.0},       // attack 5 doubles it
      {10.0, 2.0f, 1.5f, 30.0f, 10.0f, 4725.0},      // chest and income multipliers both count
      {4.0, 1.0f, 1.0f, 10.0f, 2.5f, 105.0},         // a shorter clock pays less
      {0.0, 1.0f, 3.0f, 30.0f, 50.0f, 0.0},          // no income, nothing promised
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(brimvale::gold_rush::PotentialOutput(c.income, c.goldMultiplier, c.incomeMultiplier,
                                                          c.battleTime, c.attack),
                     c.expected)
        << c.income << " x" << c.goldMultiplier << " x" << c.incomeMultiplier << " " << c.battleTime << "s atk "
        << c.attack;
}

TEST(GoldRushEstimate, ShowsTheAmountAsCurrencyWithTheCoinSprite) {
  // The amount is written without decimals, 525.0 as 525.
  EXPECT_EQ(brimvale::GoldBattlePotentialOutputText::FormatEstimate(525.0), "Earn up to <sprite=0>525!");
}

}  // namespace
