#pragma once

#include "core/data/upgrade_manager_data.h"
#include "core/shared_types.h"

namespace brimvale {

// One upgrade of one element: its level and the curve that prices and values it.
class Upgrade {
 public:
  static constexpr double kUnknownTypeCost = 100000000.0;

  Upgrade(UpgradeType type, const UpgradeData* data, int maxLevel);

  UpgradeType Type;
  const UpgradeData* Data;
  int MaxLevel;

  int Level() const { return level; }
  // Start value plus the per-level amount, in single precision as the data is.
  double CurrentValue() const;
  double Cost() const;

  void LevelUp();
  void SetLevel(int l) { level = l; }
  Upgrade Copy() const { return Upgrade(Type, Data, MaxLevel); }

 private:
  int level = 0;
};

}  // namespace brimvale
