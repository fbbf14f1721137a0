#pragma once

#include <string>
#include <vector>

namespace testing_support {

// Every data key a save record of the game is stored under, on the phone and in the account.
inline const std::vector<std::string>& GameRecordKeys() {
  static const std::vector<std::string> keys = {
      "ResourcesSaveKey", "CreatureNodesSaveData", "CreatureSpawnerSaveKey", "UpgradeManagerSaveData",
      "UpgradeTypesUnlockedSaveData", "IdleTimeSaveData", "ReturnToGameSaveData", "BonusSaveData",
      "TrinketProgressSaveData", "EquippedTrinketsSaveData", "ConsumablesSaveKey", "BattleEnergySaveKey",
      "LeagueSaveData", "DailyBattleSaveData", "MinigameSaveData", "StoreSaveData", "StatTrackingSaveData",
      "AchievementsSaveKey", "TutorialSaveData", "IntroductionSaveData", "SaveDataOptions", "FeedbackSaveData",
      "AnalyticsSaveData"};
  return keys;
}

}  // namespace testing_support
