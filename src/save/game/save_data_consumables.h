/*
 * Keeps a total for each kind of consumable and checks each total separately as a held amount. A
 * missing kind is not the same as one held at zero: the handler's merge tells them apart.
 */
#pragma once

#include <map>

#include "core/shared_types.h"
#include "save/save_data.h"
#include "save/game/save_record_rules.h"

namespace brimvale::save {

using ConsumablesTotals = std::map<Consumable, double>;

class SaveDataConsumables : public vorn::save::SaveData<SaveDataConsumables> {
 public:
  ConsumablesTotals consumableTotals;

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("consumableTotals", consumableTotals, rules::Each(rules::HeldAmount()));
  }
};

}  // namespace brimvale::save
