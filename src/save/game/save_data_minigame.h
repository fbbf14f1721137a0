#pragma once

#include "save/game/save_record_rules.h"
#include "save/save_data.h"

namespace brimvale::save {

class SaveDataMinigame : public vorn::save::SaveData<SaveDataMinigame> {
 public:
  // Seconds of the minigame's cooldown that had passed.
  float _time = 0.0f;

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("_time", _time, brimvale::save::rules::Seconds());
  }
};

}  // namespace brimvale::save
