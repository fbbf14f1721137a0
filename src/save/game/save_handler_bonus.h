/*
 * Saves the main boost and the extra boosts through the bonus manager, fetched when the scene
 * loads, and sets them again from their saved progress. Neither direction checks the manager for
 * null.
 */
#pragma once

#include <string>

#include "field/bonus_manager.h"
#include "engine/object.h"
#include "save/game/save_data_bonus.h"
#include "save/save_handler_brimvale.h"

namespace brimvale::save {

// The boosts running when the game was saved, so that they carry on where they were.
class SaveHandlerBonus : public vorn::save::SaveHandlerBrimvale<SaveDataBonus> {
 public:
  static constexpr const char* Key = "BonusSaveData";

  std::string DataKey() const override { return Key; }

 protected:
  void OnSceneLoaded() override { bonuses_ = BonusManager::Instance(); }
  bool CanCurrentlyReadGameState() override { return static_cast<bool>(bonuses_); }
  void ApplyDataToGameState(const SaveDataBonus& saveData) override;
  SaveDataBonus GetSaveDataFromGameState() override;
  // One copy is taken whole, because an id, its time and its claimed flag describe a boost only
  // together.
  SaveDataBonus ResolveDataDesynchronization(
      const vorn::save::SaveDataDesynchronizedInfo<SaveDataBonus>& desyncInfo) override {
    return desyncInfo.GetMostRecentSubmittedData();
  }

  // The old save spread this record over two keys, and the legacy loader reads both.
  vorn::save::LegacySaveDataKeys LegacySaveDataKeys() const override { return {{"BonusData", "ExtraBoostsData"}}; }
  SaveDataBonus GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) override;

 private:
  engine::Ref<BonusManager> bonuses_;
};

}  // namespace brimvale::save
