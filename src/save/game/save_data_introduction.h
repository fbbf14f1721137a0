#pragma once

#include "save/save_data.h"

namespace brimvale::save {

// Whether the player has been through the introduction dialogue.
class SaveDataIntroduction : public vorn::save::SaveData<SaveDataIntroduction> {
 public:
  bool _hasCompleted = false;

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("_hasCompleted", _hasCompleted);
  }
};

}  // namespace brimvale::save
