#pragma once

#include <vector>

namespace brimvale {

// The cost curve constants of one upgrade type; the same record serves every element.
struct UpgradeData {
  int MaxLevel = 0;
  float StartValue = 0.0f;
  float AmountPerLevel = 0.0f;
  double StartCost = 0.0;
  float CostScaling = 0.0f;
  float CostBase = 0.0f;
  float CostPowerMod = 0.0f;
  float CostBase2 = 0.0f;
  float CostPowerMod2 = 0.0f;

  template <class V>
  void Fields(V& v) {
    v("MaxLevel", MaxLevel);
    v("StartValue", StartValue);
    v("AmountPerLevel", AmountPerLevel);
    v("StartCost", StartCost);
    v("CostScaling", CostScaling);
    v("CostBase", CostBase);
    v("CostPowerMod", CostPowerMod);
    v("CostBase2", CostBase2);
    v("CostPowerMod2", CostPowerMod2);
  }
};

// UpgradeData.json
struct UpgradeManagerData {
  std::vector<UpgradeData> Upgrades;  // indexed by UpgradeType

  template <class V>
  void Fields(V& v) {
    v("Upgrades", Upgrades);
  }
};

}  // namespace brimvale
