/*
 * Keeps one number, the time until battle energy is full, and applies the seconds rule to it
 * whenever the fields are visited.
 */
#pragma once

#include "save/save_data.h"
#include "save/game/save_record_rules.h"

namespace vorn {

class SaveDataBattleEnergy : public save::SaveData<SaveDataBattleEnergy> {
 public:
  float _timeToMaxEnergy = 0.0f;

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("_timeToMaxEnergy", _timeToMaxEnergy, brimvale::save::rules::Seconds());
  }
};

}  // namespace vorn
