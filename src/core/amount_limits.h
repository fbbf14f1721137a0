#pragma once

#include <algorithm>
#include <cmath>

namespace brimvale {

// The largest amount (gold, gems, income, a statistic) the game keeps. Far beyond what play
// reaches, and small enough that sums and products of such amounts with any rate or time the
// game uses stay finite, so a record holding one can always be written again. Records refuse
// larger values when read; the managers hold what they compute within it.
struct AmountLimits {
  static constexpr double Most = 1e250;
  // The seconds of play the game can account for: about 3000 years.
  static constexpr double MostSeconds = 1e11;

  // A computed amount kept finite and within [-Most, Most]; NaN becomes 0.
  static double Keep(double amount) {
    if (std::isnan(amount)) return 0.0;
    return std::clamp(amount, -Most, Most);
  }
  // The same, never below 0: what a player holds or has earned.
  static double KeepHeld(double amount) { return std::max(0.0, Keep(amount)); }
};

}  // namespace brimvale
