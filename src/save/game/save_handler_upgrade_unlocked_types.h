/*
 * Connects the upgrade manager's list of unlocked elements to its save record. The manager is
 * picked up when a scene loads, and applying or reading the list requires it; merging and legacy
 * import do not.
 */
#pragma once

#include <string>

#include "economy/upgrade_manager.h"
#include "engine/object.h"
#include "save/game/save_data_upgrade_unlocked_types.h"
#include "save/save_handler_brimvale.h"

namespace brimvale::save {

// The unlocked elements. Elements are never locked again, so the longer list is the later one.
class SaveHandlerUpgradeUnlockedTypes : public vorn::save::SaveHandlerBrimvale<SaveDataUpgradeUnlockedTypes> {
 public:
  static constexpr const char* Key = "UpgradeTypesUnlockedSaveData";

  std::string DataKey() const override { return Key; }

 protected:
  // Taken from the manager's own static accessor, not from a search among the scene's components.
  void OnSceneLoaded() override { upgrades_ = UpgradeManager::Instance(); }
  // Stays false while that accessor has yielded no manager, which marks the list as not readable
  // yet.
  bool CanCurrentlyReadGameState() override { return static_cast<bool>(upgrades_); }
  void ApplyDataToGameState(const SaveDataUpgradeUnlockedTypes& saveData) override;
  SaveDataUpgradeUnlockedTypes GetSaveDataFromGameState() override;
  SaveDataUpgradeUnlockedTypes ResolveDataDesynchronization(
      const vorn::save::SaveDataDesynchronizedInfo<SaveDataUpgradeUnlockedTypes>& desyncInfo) override;

  vorn::save::LegacySaveDataKeys LegacySaveDataKeys() const override { return {{"elementData"}}; }
  SaveDataUpgradeUnlockedTypes GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) override;

 private:
  engine::Ref<UpgradeManager> upgrades_;
};

}  // namespace brimvale::save
