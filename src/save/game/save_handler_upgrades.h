#pragma once

#include <string>

#include "economy/upgrade_manager.h"
#include "engine/object.h"
#include "save/game/save_data_upgrades.h"
#include "save/save_handler_brimvale.h"

namespace brimvale::save {

// The upgrade levels of every element. Levels only ever go up, so diverging copies keep the
// higher level of each upgrade.
class SaveHandlerUpgrades : public vorn::save::SaveHandlerBrimvale<SaveDataUpgrades> {
 public:
  static constexpr const char* Key = "UpgradeManagerSaveData";

  std::string DataKey() const override { return Key; }

 protected:
  void OnSceneLoaded() override { upgrades_ = UpgradeManager::Instance(); }
  bool CanCurrentlyReadGameState() override { return static_cast<bool>(upgrades_); }
  void ApplyDataToGameState(const SaveDataUpgrades& saveData) override;
  SaveDataUpgrades GetSaveDataFromGameState() override;
  SaveDataUpgrades ResolveDataDesynchronization(
      const vorn::save::SaveDataDesynchronizedInfo<SaveDataUpgrades>& desyncInfo) override;

  vorn::save::LegacySaveDataKeys LegacySaveDataKeys() const override { return {{"upgradeData"}}; }
  SaveDataUpgrades GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) override;

 private:
  engine::Ref<UpgradeManager> upgrades_;
};

}  // namespace brimvale::save
