#pragma once

#include "save/game/save_record_rules.h"
#include "save/save_data.h"

namespace brimvale::save {

// What the player bought for good in the gem store.
class SaveDataStore : public vorn::save::SaveData<SaveDataStore> {
 public:
  double boughtIdleTime = 0.0;
  float boughtEarningsMultiplier = 0.0f;

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("boughtIdleTime", boughtIdleTime, brimvale::save::rules::Seconds());
    v("boughtEarningsMultiplier", boughtEarningsMultiplier, brimvale::save::rules::Multiplier());
  }
};

}  // namespace brimvale::save
