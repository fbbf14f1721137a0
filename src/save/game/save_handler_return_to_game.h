/*
 * Ties the stored time held by a scene component to its save record. OnSceneLoaded has to find the
 * component first; applying and reading then go through that reference without testing it again.
 */
#pragma once

#include <string>

#include "economy/screens/return_to_game_handler.h"
#include "engine/object.h"
#include "save/game/save_data_return_to_game.h"
#include "save/save_handler_brimvale.h"

namespace brimvale::save {

// The time away that has not been paid out yet. It belongs to this device's absences.
class SaveHandlerReturnToGame : public vorn::save::SaveHandlerBrimvale<SaveDataReturnToGame> {
 public:
  static constexpr const char* Key = "ReturnToGameSaveData";

  std::string DataKey() const override { return Key; }

 protected:
  void OnSceneLoaded() override { returnToGame_ = GetSceneComponent<ReturnToGameHandler>(); }
  // An empty reference converts to false, which marks the state as unreadable until the scene has
  // supplied the component.
  bool CanCurrentlyReadGameState() override { return static_cast<bool>(returnToGame_); }
  void ApplyDataToGameState(const SaveDataReturnToGame& saveData) override {
    returnToGame_->SetStoredTime(saveData._storedTime);
  }
  SaveDataReturnToGame GetSaveDataFromGameState() override;
  SaveDataReturnToGame ResolveDataDesynchronization(
      const vorn::save::SaveDataDesynchronizedInfo<SaveDataReturnToGame>& desyncInfo) override {
    // The remote copy is ignored even when it is larger: 300 here and 900 remotely still give 300.
    return desyncInfo.LocalSaveData;
  }

  vorn::save::LegacySaveDataKeys LegacySaveDataKeys() const override { return {{"storedTime"}}; }
  SaveDataReturnToGame GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) override;

 private:
  engine::Ref<ReturnToGameHandler> returnToGame_;
};

}  // namespace brimvale::save
