/*
 * Moves one value, the spawner's element, between CreatureSpawner and its save record.
 * OnSceneLoaded looks the spawner up and CanCurrentlyReadGameState reports whether that worked.
 * Apply and capture then use the reference without checking it again. If two copies diverge, one
 * of them is taken whole.
 */
#pragma once

#include <string>

#include "engine/object.h"
#include "field/creature_spawner.h"
#include "save/game/save_data_creature_spawner.h"
#include "save/save_handler_brimvale.h"

namespace brimvale::save {

// The element the spawner hatches. The player's latest choice wins.
class SaveHandlerCreatureSpawner : public vorn::save::SaveHandlerBrimvale<SaveDataCreatureSpawner> {
 public:
  static constexpr const char* Key = "CreatureSpawnerSaveKey";

  std::string DataKey() const override { return Key; }

 protected:
  // The default record does not depend on spawner_, so it can be built before a scene has been
  // loaded.
  std::optional<SaveDataCreatureSpawner> DefaultData() override { return SaveDataCreatureSpawner{}; }
  void OnSceneLoaded() override { spawner_ = GetSceneComponent<CreatureSpawner>(); }
  bool CanCurrentlyReadGameState() override { return static_cast<bool>(spawner_); }
  void ApplyDataToGameState(const SaveDataCreatureSpawner& saveData) override {
    spawner_->SetElement(saveData._elementType);
  }
  SaveDataCreatureSpawner GetSaveDataFromGameState() override;
  SaveDataCreatureSpawner ResolveDataDesynchronization(
      const vorn::save::SaveDataDesynchronizedInfo<SaveDataCreatureSpawner>& desyncInfo) override {
    return desyncInfo.GetMostRecentSubmittedData();
  }

  vorn::save::LegacySaveDataKeys LegacySaveDataKeys() const override { return {{"spawnType"}}; }
  SaveDataCreatureSpawner GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) override;

 private:
  engine::Ref<CreatureSpawner> spawner_;
};

}  // namespace brimvale::save
