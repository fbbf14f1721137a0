#pragma once

#include "save/i_save_load_legacy.h"
#include "save/legacy_save_data_keys.h"
#include "save/load_data_wrapper.h"
#include "save/save_handler.h"

namespace vorn::save {

// A handler that, while it has no record yet, builds one from the legacy save file.
template <class T>
class SaveHandlerBrimvale : public SaveHandler<T>, public ISaveLoadLegacy {
 public:
  void LegacyLoad(const LoadDataWrapper& loadedData) override {
    if (this->HasSave()) return;
    if (!GetLegacyDataKeyEvenIfMissingDataEntry() && !AnyTagPresent(loadedData)) return;
    T record = GetDataFromLegacyLoad(loadedData);
    if (this->CanCurrentlyReadGameState()) this->ApplyDataToGameState(record);
    this->Save(record);
  }

 protected:
  virtual vorn::save::LegacySaveDataKeys LegacySaveDataKeys() const = 0;
  virtual T GetDataFromLegacyLoad(const LoadDataWrapper& loadedData) = 0;
  // Import even when none of the tags is in the file.
  virtual bool GetLegacyDataKeyEvenIfMissingDataEntry() const { return false; }

 private:
  bool AnyTagPresent(const LoadDataWrapper& loadedData) const {
    for (const auto& tag : LegacySaveDataKeys().Keys)
      if (loadedData.HasTag(tag)) return true;
    return false;
  }
};

}  // namespace vorn::save
