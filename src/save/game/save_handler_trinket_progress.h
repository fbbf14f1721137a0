/*
 * Binds the scene's trinket manager to a record holding one entry per trinket. The manager is
 * fetched on scene load and must be present before progress is applied or read; merging and legacy
 * import work on records only.
 */
#pragma once

#include <string>

#include "economy/trinket_manager.h"
#include "engine/object.h"
#include "save/game/save_data_trinket_progress.h"
#include "save/save_handler_brimvale.h"

namespace brimvale::save {

// Level and pieces of every trinket. Both only grow, so diverging copies keep the larger of
// each.
class SaveHandlerTrinketProgress : public vorn::save::SaveHandlerBrimvale<SaveDataTrinketProgress> {
 public:
  static constexpr const char* Key = "TrinketProgressSaveData";

  std::string DataKey() const override { return Key; }

 protected:
  void OnSceneLoaded() override { trinkets_ = GetSceneComponent<TrinketManager>(); }
  // The check that lets the methods below use trinkets_ directly.
  bool CanCurrentlyReadGameState() override { return static_cast<bool>(trinkets_); }
  void ApplyDataToGameState(const SaveDataTrinketProgress& saveData) override;
  SaveDataTrinketProgress GetSaveDataFromGameState() override;
  SaveDataTrinketProgress ResolveDataDesynchronization(
      const vorn::save::SaveDataDesynchronizedInfo<SaveDataTrinketProgress>& desyncInfo) override;

  // The single legacy tag holds all trinkets in one text, which GetDataFromLegacyLoad takes apart.
  vorn::save::LegacySaveDataKeys LegacySaveDataKeys() const override { return {{"trinketSave"}}; }
  SaveDataTrinketProgress GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) override;

 private:
  engine::Ref<TrinketManager> trinkets_;
};

}  // namespace brimvale::save
