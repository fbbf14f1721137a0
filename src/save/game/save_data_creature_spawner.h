#pragma once

#include <optional>

#include "core/shared_types.h"
#include "save/save_data.h"

namespace brimvale::save {

// The element the spawner hatches; none before the first element is chosen.
class SaveDataCreatureSpawner : public vorn::save::SaveData<SaveDataCreatureSpawner> {
 public:
  std::optional<ElementType> _elementType;

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("_elementType", _elementType);
  }
};

}  // namespace brimvale::save
