/*
 * Declares the handler that carries equipped trinkets between TrinketManager and the save record.
 * The manager is looked up at scene load, and a failed lookup makes the game state count as
 * unreadable. Apply and capture rely on that check having passed.
 */
#pragma once

#include <string>

#include "economy/trinket_manager.h"
#include "engine/object.h"
#include "save/game/save_data_equipped_trinkets.h"
#include "save/save_handler_brimvale.h"

namespace brimvale::save {

// Which trinket sits in each of the three slots.
class SaveHandlerEquippedTrinkets : public vorn::save::SaveHandlerBrimvale<SaveDataEquippedTrinkets> {
 public:
  static constexpr const char* Key = "EquippedTrinketsSaveData";

  std::string DataKey() const override { return Key; }

 protected:
  void OnSceneLoaded() override { trinkets_ = GetSceneComponent<TrinketManager>(); }
  bool CanCurrentlyReadGameState() override { return static_cast<bool>(trinkets_); }
  void ApplyDataToGameState(const SaveDataEquippedTrinkets& saveData) override;
  SaveDataEquippedTrinkets GetSaveDataFromGameState() override;
  SaveDataEquippedTrinkets ResolveDataDesynchronization(
      const vorn::save::SaveDataDesynchronizedInfo<SaveDataEquippedTrinkets>& desyncInfo) override;

  // Must name the key that GetDataFromLegacyLoad reads, so change the two together.
  vorn::save::LegacySaveDataKeys LegacySaveDataKeys() const override { return {{"equippedTrinkets"}}; }
  SaveDataEquippedTrinkets GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) override;

 private:
  engine::Ref<TrinketManager> trinkets_;
};

}  // namespace brimvale::save
