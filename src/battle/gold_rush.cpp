#include "battle/gold_rush.h"

namespace brimvale::gold_rush {

namespace {
// The chest's random pay tops out at 1.25; the rest covers the hits a strong creature squeezes in.
constexpr double kBestCase = 1.75;
}  // namespace

double PotentialOutput(double incomePerSecond, float goldMultiplier, float incomeMultiplier, float battleTime,
                       float attack) {
  return incomePerSecond * (goldMultiplier * kBestCase) * incomeMultiplier * battleTime * (attack / 5.0 + 1.0);
}

}  // namespace brimvale::gold_rush
