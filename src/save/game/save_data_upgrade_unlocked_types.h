/*
 * Stores the unlocked elements as a vector, because a set would sort them and lose the order in
 * which they came.
 */
#pragma once

#include <vector>

#include "core/shared_types.h"
#include "save/save_data.h"

namespace brimvale::save {

class SaveDataUpgradeUnlockedTypes : public vorn::save::SaveData<SaveDataUpgradeUnlockedTypes> {
 public:
  // In unlock order.
  std::vector<ElementType> elementTypes;

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("elementTypes", elementTypes);
  }
};

}  // namespace brimvale::save
