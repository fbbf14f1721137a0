/*
 * Keeps the gold and gem balances as doubles, both starting at zero and both bound by the same
 * held-amount rule.
 */
#pragma once

#include "save/save_data.h"
#include "save/game/save_record_rules.h"

namespace brimvale::save {

class SaveDataResources : public vorn::save::SaveData<SaveDataResources> {
 public:
  double gold = 0.0;
  double gems = 0.0;

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("gold", gold, rules::HeldAmount());
    v("gems", gems, rules::HeldAmount());
  }
};

}  // namespace brimvale::save
