#pragma once

#include "save/save_data.h"

namespace brimvale::save {

// Whether the player allows play events to be reported.
class SaveDataAnalytics : public vorn::save::SaveData<SaveDataAnalytics> {
 public:
  bool analyticsEnabled = false;

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("analyticsEnabled", analyticsEnabled);
  }
};

}  // namespace brimvale::save
