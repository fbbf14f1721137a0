#pragma once

#include <optional>
#include <string>

#include "economy/achievement_manager.h"
#include "engine/object.h"
#include "save/game/save_data_achievements.h"
#include "save/save_handler_brimvale.h"

namespace brimvale::save {

// The claimed steps of every achievement. A claim is never taken back, so diverging copies
// keep a step claimed when either copy claimed it.
class SaveHandlerAchievements : public vorn::save::SaveHandlerBrimvale<SaveDataAchievements> {
 public:
  static constexpr const char* Key = "AchievementsSaveKey";

  std::string DataKey() const override { return Key; }

 protected:
  std::optional<SaveDataAchievements> DefaultData() override { return SaveDataAchievements{}; }
  void OnSceneLoaded() override { achievements_ = AchievementManager::Instance(); }
  bool CanCurrentlyReadGameState() override { return static_cast<bool>(achievements_); }
  void ApplyDataToGameState(const SaveDataAchievements& saveData) override;
  SaveDataAchievements GetSaveDataFromGameState() override;
  SaveDataAchievements ResolveDataDesynchronization(
      const vorn::save::SaveDataDesynchronizedInfo<SaveDataAchievements>& desyncInfo) override;

  vorn::save::LegacySaveDataKeys LegacySaveDataKeys() const override { return {{"achievementData"}}; }
  SaveDataAchievements GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) override;

 private:
  engine::Ref<AchievementManager> achievements_;
};

}  // namespace brimvale::save
