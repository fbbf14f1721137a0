/*
 * Links the store manager found in the scene to the record of what was bought. The manager is
 * looked up on scene load and used unchecked afterwards, while defaults, merging and legacy import
 * need no scene.
 */
#pragma once

#include <string>

#include "engine/object.h"
#include "save/game/save_data_store.h"
#include "save/save_handler_brimvale.h"
#include "store/screens/iap_store_manager.h"

namespace brimvale::save {

// The bought time-away cap and earnings bonus. Both only ever grow, so the larger copy wins.
class SaveHandlerStore : public vorn::save::SaveHandlerBrimvale<SaveDataStore> {
 public:
  static constexpr const char* Key = "StoreSaveData";

  std::string DataKey() const override { return Key; }

 protected:
  std::optional<SaveDataStore> DefaultData() override;
  void OnSceneLoaded() override { store_ = GetSceneComponent<IAPStoreManager>(); }
  // False until the lookup in OnSceneLoaded has found a manager.
  bool CanCurrentlyReadGameState() override { return static_cast<bool>(store_); }
  void ApplyDataToGameState(const SaveDataStore& saveData) override;
  SaveDataStore GetSaveDataFromGameState() override;
  SaveDataStore ResolveDataDesynchronization(
      const vorn::save::SaveDataDesynchronizedInfo<SaveDataStore>& desyncInfo) override;

  vorn::save::LegacySaveDataKeys LegacySaveDataKeys() const override {
    // Two legacy tags feed one record; these names and those read in GetDataFromLegacyLoad must
    // change together.
    return {{"boughtIdleTime", "boughtEarningsMultiplier"}};
  }
  SaveDataStore GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) override;

 private:
  engine::Ref<IAPStoreManager> store_;
};

}  // namespace brimvale::save
