#pragma once

#include <string>

#include "battle/battle_planner.h"
#include "engine/object.h"
#include "save/game/save_data_daily_battle.h"
#include "save/save_handler.h"

namespace brimvale::save {

// The last start of the daily gold rush. A new player's is a day ago, so the first is open.
class SaveHandlerDailyBattle : public vorn::save::SaveHandler<SaveDataDailyBattle> {
 public:
  static constexpr const char* Key = "DailyBattleSaveData";

  std::string DataKey() const override { return Key; }

 protected:
  std::optional<SaveDataDailyBattle> DefaultData() override;
  void OnSceneLoaded() override { planner_ = BattlePlanner::Instance(); }
  bool CanCurrentlyReadGameState() override { return static_cast<bool>(planner_); }
  void ApplyDataToGameState(const SaveDataDailyBattle& saveData) override;
  SaveDataDailyBattle GetSaveDataFromGameState() override;
  SaveDataDailyBattle ResolveDataDesynchronization(
      const vorn::save::SaveDataDesynchronizedInfo<SaveDataDailyBattle>& desyncInfo) override {
    return desyncInfo.GetMostRecentSubmittedData();
  }

 private:
  engine::Ref<BattlePlanner> planner_;
};

}  // namespace brimvale::save
