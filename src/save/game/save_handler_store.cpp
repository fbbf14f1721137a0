/*
 * Copies the bought idle time and earnings multiplier between the store manager and a save record,
 * and merges or imports such records. A new player and a legacy file without an idle time both
 * start from the store manager's default.
 */
#include "save/game/save_handler_store.h"

#include <algorithm>

#include "engine/implementation_registry.h"

namespace brimvale::save {

std::optional<SaveDataStore> SaveHandlerStore::DefaultData() {
  SaveDataStore defaults;
  // Only the idle time is set here; the multiplier keeps the value SaveDataStore gives it.
  defaults.boughtIdleTime = IAPStoreManager::DefaultBoughtIdleTime;
  return defaults;
}

void SaveHandlerStore::ApplyDataToGameState(const SaveDataStore& saveData) {
  store_->SetBoughtIdleTime(saveData.boughtIdleTime);
  store_->SetBoughtEarningsMultiplier(saveData.boughtEarningsMultiplier);
}

SaveDataStore SaveHandlerStore::GetSaveDataFromGameState() {
  SaveDataStore data;
  data.boughtIdleTime = store_->BoughtIdleTime();
  data.boughtEarningsMultiplier = store_->BoughtEarningsMultiplier();
  return data;
}

SaveDataStore SaveHandlerStore::ResolveDataDesynchronization(
    const vorn::save::SaveDataDesynchronizedInfo<SaveDataStore>& desyncInfo) {
  // Binds by position, so the names depend on the member order of SaveDataDesynchronizedInfo. The
  // base copy plays no part in the merge.
  const auto& [local, remote, base] = desyncInfo;
  SaveDataStore merged = local;
  // The two values are compared separately, so the result can mix both copies: 7200 with 0.5 and
  // 3600 with 1.0 give 7200 with 1.0.
  merged.boughtIdleTime = std::max(local.boughtIdleTime, remote.boughtIdleTime);
  merged.boughtEarningsMultiplier = std::max(local.boughtEarningsMultiplier, remote.boughtEarningsMultiplier);
  return merged;
}

SaveDataStore SaveHandlerStore::GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) {
  SaveDataStore data;
  data.boughtIdleTime = loadedData.LoadData<double>("boughtIdleTime", IAPStoreManager::DefaultBoughtIdleTime);
  data.boughtEarningsMultiplier = loadedData.LoadData<float>("boughtEarningsMultiplier", 0.0f);
  return data;
}

REGISTER_IMPLEMENTATION(vorn::save::ISaveHandler, SaveHandlerStore)

}  // namespace brimvale::save
