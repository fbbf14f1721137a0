#pragma once

#include "save/save_data.h"
#include "save/serializable_date_time.h"

namespace vorn::save {

class SaveDataIdleTime : public SaveData<SaveDataIdleTime> {
 public:
  // When the game was last saved, by the tamper-resistant clock.
  SerializableDateTime _serializableDateTime = SerializableDateTime::Now();

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("_serializableDateTime", _serializableDateTime);
  }
};

}  // namespace vorn::save
