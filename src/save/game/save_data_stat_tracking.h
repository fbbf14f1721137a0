/*
 * Keeps named totals as doubles; a name that was never recorded has no entry, and the held-amount
 * rule applies to each value separately.
 */
#pragma once

#include <map>
#include <string>

#include "save/save_data.h"
#include "save/game/save_record_rules.h"

namespace brimvale::save {

class SaveDataStatTracking : public vorn::save::SaveData<SaveDataStatTracking> {
 public:
  // A key into _stats; changing its text would cut it off from totals already saved under the old
  // one.
  static constexpr const char* GoldEarned = "GoldEarned";

  std::map<std::string, double> _stats;

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("_stats", _stats, rules::Each(rules::HeldAmount()));
  }
};

}  // namespace brimvale::save
