#pragma once

#include <vector>

#include "save/save_data.h"

namespace brimvale::save {

struct TrinketProgress {
  int level = 0;
  int xp = 0;

  template <class V>
  void Fields(V& v) {
    v("level", level);
    v("xp", xp);
  }
};

// One entry per trinket, by the trinket's index.
class SaveDataTrinketProgress : public vorn::save::SaveData<SaveDataTrinketProgress> {
 public:
  std::vector<TrinketProgress> trinketProgresses;

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("trinketProgresses", trinketProgresses);
  }
};

}  // namespace brimvale::save
