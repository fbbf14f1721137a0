/*
 * Stores a level and an xp count for each trinket. An entry carries no id, so its position is the
 * only link to its trinket: reordering the list would hand progress to the wrong one.
 */
#pragma once

#include <vector>

#include "save/save_data.h"
#include "save/game/save_record_rules.h"

namespace brimvale::save {

struct TrinketProgress {
  int level = 0;
  int xp = 0;

  template <class V>
  void Fields(V& v) {
    v("level", level, rules::Count());
    v("xp", xp, rules::Count());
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
