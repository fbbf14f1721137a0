#pragma once

namespace brimvale::gold_rush {

// The daily gold rush's clock and the chest's pay per hit: the battle scene plays with these and
// the field's estimate promises from them, so the two cannot drift apart.
inline constexpr float kBattleTime = 30.0f;
// One hit pays about its damage in seconds of income: a daily treat, not a jackpot.
inline constexpr int kGoldMultiplier = 1;

// The most a rush can pay: every hit landing at the top of the chest's random range, from a
// creature with `attack` that the field's income and multiplier feed.
double PotentialOutput(double incomePerSecond, float goldMultiplier, float incomeMultiplier, float battleTime,
                       float attack);

}  // namespace brimvale::gold_rush
