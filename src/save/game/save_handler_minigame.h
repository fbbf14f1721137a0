#pragma once

#include <string>

#include "engine/object.h"
#include "minigame/minigame_planner.h"
#include "save/game/save_data_minigame.h"
#include "save/save_handler.h"

namespace brimvale::save {

// How much of the minigame's cooldown has passed. The player's latest round wins. The earlier
// versions had no minigame, so there is nothing to import.
class SaveHandlerMinigame : public vorn::save::SaveHandler<SaveDataMinigame> {
 public:
  static constexpr const char* Key = "MinigameSaveData";

  std::string DataKey() const override { return Key; }

 protected:
  void OnSceneLoaded() override { planner_ = GetSceneComponent<MinigamePlanner>(); }
  bool CanCurrentlyReadGameState() override { return static_cast<bool>(planner_); }
  void ApplyDataToGameState(const SaveDataMinigame& saveData) override { planner_->SetWaitTime(saveData._time); }
  SaveDataMinigame GetSaveDataFromGameState() override {
    SaveDataMinigame data;
    data._time = planner_->GetWaitTime();
    return data;
  }
  SaveDataMinigame ResolveDataDesynchronization(
      const vorn::save::SaveDataDesynchronizedInfo<SaveDataMinigame>& desyncInfo) override {
    return desyncInfo.GetMostRecentSubmittedData();
  }

 private:
  engine::Ref<MinigamePlanner> planner_;
};

}  // namespace brimvale::save
