/*
 * Computes creature income as exponential growth from one shared, constant set of defaults; with a
 * scaling of 2 each level doubles it, so level 3 gives 80.
 */
#include "core/progression/dragon_gold_data.h"

#include <cmath>

namespace brimvale {

const DragonGoldData& DragonGoldData::Shared() {
  static const DragonGoldData shared;
  return shared;
}

double DragonGoldData::IncomeForLevel(int level) const {
  return static_cast<double>(baseGold) * std::pow(static_cast<double>(goldScaling), static_cast<double>(level));
}

double CreatureIncomeForLevel(int level) { return DragonGoldData::Shared().IncomeForLevel(level); }

}  // namespace brimvale
