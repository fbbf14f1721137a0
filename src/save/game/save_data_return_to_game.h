#pragma once

#include "save/save_data.h"

namespace brimvale::save {

class SaveDataReturnToGame : public vorn::save::SaveData<SaveDataReturnToGame> {
 public:
  // Seconds away not yet paid out.
  double _storedTime = 0.0;

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("_storedTime", _storedTime);
  }
};

}  // namespace brimvale::save
