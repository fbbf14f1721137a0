/*
 * Declares the handler for the player's two currencies, which ResourceManager holds during play.
 * OnSceneLoaded finds the manager, and CanCurrentlyReadGameState tells whether apply and capture
 * may use it. Merging takes the base as well as both copies, since a change can only be measured
 * against a starting amount.
 */
#pragma once

#include <string>

#include "economy/resource_manager.h"
#include "engine/object.h"
#include "save/game/save_data_resources.h"
#include "save/save_handler_brimvale.h"

namespace brimvale::save {

// Gold and gems. Both are counters, so diverging copies add up what each device earned.
class SaveHandlerResources : public vorn::save::SaveHandlerBrimvale<SaveDataResources> {
 public:
  static constexpr const char* Key = "ResourcesSaveKey";
  // Goes into the default record; an import takes its amounts from the old save instead.
  static constexpr double NewPlayerGold = 300.0;

  std::string DataKey() const override { return Key; }

 protected:
  std::optional<SaveDataResources> DefaultData() override;
  void OnSceneLoaded() override;
  bool CanCurrentlyReadGameState() override { return static_cast<bool>(resources_); }
  void ApplyDataToGameState(const SaveDataResources& saveData) override;
  SaveDataResources GetSaveDataFromGameState() override;
  SaveDataResources ResolveDataDesynchronization(
      const vorn::save::SaveDataDesynchronizedInfo<SaveDataResources>& desyncInfo) override;

  vorn::save::LegacySaveDataKeys LegacySaveDataKeys() const override { return {{"resources"}}; }
  SaveDataResources GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) override;

 private:
  engine::Ref<ResourceManager> resources_;
};

}  // namespace brimvale::save
