#pragma once

#include "save/save_data.h"

namespace brimvale::save {

class SaveDataResources : public vorn::save::SaveData<SaveDataResources> {
 public:
  double gold = 0.0;
  double gems = 0.0;

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("gold", gold);
    v("gems", gems);
  }
};

}  // namespace brimvale::save
