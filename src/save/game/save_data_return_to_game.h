#pragma once

#include "save/save_data.h"
#include "save/game/save_record_rules.h"

namespace brimvale::save {

class SaveDataReturnToGame : public vorn::save::SaveData<SaveDataReturnToGame> {
 public:
  // Seconds away not yet paid out.
  double _storedTime = 0.0;

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("_storedTime", _storedTime, rules::Seconds());
  }
};

}  // namespace brimvale::save
