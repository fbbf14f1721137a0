/*
 * Connects the game's statistics component to its save record, its readable summary and its legacy
 * text. The component is fetched when a scene loads, and the methods that apply or read counters
 * depend on it being there. Merging and legacy parsing work on records alone and do not touch it.
 */
#pragma once

#include <string>

#include "core/stat_tracking.h"
#include "engine/object.h"
#include "save/game/save_data_stat_tracking.h"
#include "save/save_handler_brimvale.h"

namespace brimvale::save {

// The statistics counters. They only grow, so diverging copies keep the larger value of each
// and a restore or merge never takes one back.
class SaveHandlerStatTracking : public vorn::save::SaveHandlerBrimvale<SaveDataStatTracking> {
 public:
  static constexpr const char* Key = "StatTrackingSaveData";
  static constexpr const char* TotalGoldEarnedLabel = "Total Gold Earned";

  std::string DataKey() const override { return Key; }

 protected:
  void AddToReadableAccountInfo(const SaveDataStatTracking& data,
                                vorn::online_services::ReadableAccountInfo& readableAccountInfo) override;
  void OnSceneLoaded() override { stats_ = GetSceneComponent<StatTracking>(); }
  // Guards the reads and writes below, which dereference stats_ without a check of their own.
  bool CanCurrentlyReadGameState() override { return static_cast<bool>(stats_); }
  void ApplyDataToGameState(const SaveDataStatTracking& saveData) override;
  SaveDataStatTracking GetSaveDataFromGameState() override;
  SaveDataStatTracking ResolveDataDesynchronization(
      const vorn::save::SaveDataDesynchronizedInfo<SaveDataStatTracking>& desyncInfo) override;

  // Has to name the same tag that GetDataFromLegacyLoad asks for.
  vorn::save::LegacySaveDataKeys LegacySaveDataKeys() const override { return {{"Stats"}}; }
  SaveDataStatTracking GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) override;

 private:
  engine::Ref<StatTracking> stats_;
};

}  // namespace brimvale::save
