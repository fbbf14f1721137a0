#pragma once

#include "save/save_data.h"
#include "save/serializable_date_time.h"

// When the daily gold rush was last started, by the tamper-resistant clock.
class SaveDataDailyBattle : public vorn::save::SaveData<SaveDataDailyBattle> {
 public:
  vorn::save::SerializableDateTime _serializableDateTime = vorn::save::SerializableDateTime::Now();

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("_serializableDateTime", _serializableDateTime);
  }
};
