#include "save/game/save_handler_battle_energy.h"

#include <algorithm>

#include "engine/implementation_registry.h"

namespace brimvale::save {

void SaveHandlerBattleEnergy::ApplyDataToGameState(const vorn::SaveDataBattleEnergy& saveData) {
  // A time outside the refill range would count more tokens than the maximum, or fewer than
  // none (a record of a build with more tokens, or an edited one).
  energy_->SetTimeToMaxEnergy(std::clamp(saveData._timeToMaxEnergy, 0.0f, energy_->MaxRegenTime()));
}

vorn::SaveDataBattleEnergy SaveHandlerBattleEnergy::GetSaveDataFromGameState() {
  vorn::SaveDataBattleEnergy data;
  data._timeToMaxEnergy = energy_->CurrentTimeToMaxEnergy();
  return data;
}

vorn::SaveDataBattleEnergy SaveHandlerBattleEnergy::GetDataFromLegacyLoad(
    const vorn::save::LoadDataWrapper& loadedData) {
  vorn::SaveDataBattleEnergy data;
  data._timeToMaxEnergy = loadedData.LoadData<float>("EnergyTimeToMaxSaveKey", 0.0f);
  return data;
}

REGISTER_IMPLEMENTATION(vorn::save::ISaveHandler, SaveHandlerBattleEnergy)

}  // namespace brimvale::save
