/*
 * Stores upgrade levels two maps deep, by element and then by upgrade type, so the same upgrade
 * has a separate level for each element.
 */
#pragma once

#include <map>

#include "core/shared_types.h"
#include "save/save_data.h"
#include "save/game/save_record_rules.h"

namespace brimvale::save {

// The saved level of one upgrade.
struct UpgradeData {
  int level = 0;

  template <class V>
  void Fields(V& v) {
    v("level", level, rules::Count());
  }
};

using UpgradeDataLookup = std::map<UpgradeType, UpgradeData>;

class SaveDataUpgrades : public vorn::save::SaveData<SaveDataUpgrades> {
 public:
  std::map<ElementType, UpgradeDataLookup> elementUpgrades;

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    // This rule receives the whole nested map, whereas the count rule in UpgradeData sees one
    // level at a time.
    v("elementUpgrades", elementUpgrades, rules::UpgradeLevelsWithinReach{});
  }
};

}  // namespace brimvale::save
