/*
 * Saves and restores the energy refill time through the battle energy manager, which is fetched
 * when the scene loads. Applying and reading both use the manager without a null check, so they
 * rely on CanCurrentlyReadGameState being true.
 */
#pragma once

#include <string>

#include "battle/battle_energy_manager.h"
#include "engine/object.h"
#include "save/game/save_data_battle_energy.h"
#include "save/save_handler_brimvale.h"

namespace brimvale::save {

// The time until the battle tokens are full again.
class SaveHandlerBattleEnergy : public vorn::save::SaveHandlerBrimvale<vorn::SaveDataBattleEnergy> {
 public:
  static constexpr const char* Key = "BattleEnergySaveKey";

  std::string DataKey() const override { return Key; }

 protected:
  void OnSceneLoaded() override { energy_ = BattleEnergyManager::Instance(); }
  bool CanCurrentlyReadGameState() override { return static_cast<bool>(energy_); }
  void ApplyDataToGameState(const vorn::SaveDataBattleEnergy& saveData) override;
  vorn::SaveDataBattleEnergy GetSaveDataFromGameState() override;
  // The local time is kept whole: a countdown describes a moment on one device, so adding two of
  // them would give a time that fits neither.
  vorn::SaveDataBattleEnergy ResolveDataDesynchronization(
      const vorn::save::SaveDataDesynchronizedInfo<vorn::SaveDataBattleEnergy>& desyncInfo) override {
    return desyncInfo.LocalSaveData;
  }

  vorn::save::LegacySaveDataKeys LegacySaveDataKeys() const override { return {{"EnergyTimeToMaxSaveKey"}}; }
  vorn::SaveDataBattleEnergy GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) override;

 private:
  engine::Ref<BattleEnergyManager> energy_;
};

}  // namespace brimvale::save
