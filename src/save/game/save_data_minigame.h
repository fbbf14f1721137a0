#pragma once

#include "save/save_data.h"

namespace brimvale::save {

class SaveDataMinigame : public vorn::save::SaveData<SaveDataMinigame> {
 public:
  // Seconds of the minigame's cooldown that had passed.
  float _time = 0.0f;

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("_time", _time);
  }
};

}  // namespace brimvale::save
