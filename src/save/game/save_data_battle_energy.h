#pragma once

#include "save/save_data.h"

namespace vorn {

class SaveDataBattleEnergy : public save::SaveData<SaveDataBattleEnergy> {
 public:
  float _timeToMaxEnergy = 0.0f;

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("_timeToMaxEnergy", _timeToMaxEnergy);
  }
};

}  // namespace vorn
