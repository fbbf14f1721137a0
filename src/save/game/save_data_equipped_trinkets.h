#pragma once

#include <vector>

#include "save/save_data.h"
#include "save/game/save_record_rules.h"

namespace brimvale::save {

struct EquippedTrinket {
  static constexpr int NoTrinket = -1;

  // An entry without an id equips nothing rather than the first trinket.
  int trinketId = NoTrinket;
  int slot = 0;

  template <class V>
  void Fields(V& v) {
    v("trinketId", trinketId, rules::IndexOrNone());
    v("slot", slot, rules::Count());
  }
};

// One entry per equip slot, in slot order.
class SaveDataEquippedTrinkets : public vorn::save::SaveData<SaveDataEquippedTrinkets> {
 public:
  std::vector<EquippedTrinket> equippedTrinkets;

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("equippedTrinkets", equippedTrinkets);
  }
};

}  // namespace brimvale::save
