/*
 * Turns an upgrade's level into its value and price using the shared data record, which is pointed
 * to and not copied, so it must outlive the upgrade.
 */
#include "economy/upgrade.h"

#include <cmath>

namespace brimvale {

Upgrade::Upgrade(UpgradeType type, const UpgradeData* data, int maxLevel) : Type(type), Data(data), MaxLevel(maxLevel) {}

double Upgrade::CurrentValue() const {
  const float value = Data->StartValue + Data->AmountPerLevel * static_cast<float>(level);
  return static_cast<double>(value);
}

double Upgrade::Cost() const {
  // The exponent is a float sum; the powers are taken on the floats widened to double.
  const float exponent = Data->CostPowerMod + static_cast<float>(level);
  // With base 2, power offset 1 and level 3 the curve is 2^4 = 16; a scaling of 10 makes a spawn
  // rate cost 160. For the spawn level, a second base of 3 with offset 0 multiplies that by 27,
  // giving 4320.
  const double curve = std::pow(static_cast<double>(Data->CostBase), static_cast<double>(exponent));
  switch (Type) {
    case UpgradeType::SpawnLevel: {
      const float exponent2 = Data->CostPowerMod2 + static_cast<float>(level);
      return std::pow(static_cast<double>(Data->CostBase2), static_cast<double>(exponent2)) *
             static_cast<double>(Data->CostScaling) * curve;
    }
    case UpgradeType::SpawnRate:
    case UpgradeType::DoubleSpawn:
      return curve * static_cast<double>(Data->CostScaling);
  }
  return kUnknownTypeCost;
}

void Upgrade::LevelUp() {
  if (level < MaxLevel) ++level;
}

}  // namespace brimvale
