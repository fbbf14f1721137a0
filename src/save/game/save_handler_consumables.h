#pragma once

#include <string>

#include "economy/consumable_manager.h"
#include "engine/object.h"
#include "save/game/save_data_consumables.h"
#include "save/save_handler_brimvale.h"

namespace brimvale::save {

// The count of each battle item. Counts are won and used up, so diverging copies add what
// each device gained or used since this one last submitted.
class SaveHandlerConsumables : public vorn::save::SaveHandlerBrimvale<SaveDataConsumables> {
 public:
  static constexpr const char* Key = "ConsumablesSaveKey";

  std::string DataKey() const override { return Key; }

 protected:
  std::optional<SaveDataConsumables> DefaultData() override;
  void OnSceneLoaded() override { consumables_ = GetSceneComponent<ConsumableManager>(); }
  bool CanCurrentlyReadGameState() override { return static_cast<bool>(consumables_); }
  void ApplyDataToGameState(const SaveDataConsumables& saveData) override;
  SaveDataConsumables GetSaveDataFromGameState() override;
  SaveDataConsumables ResolveDataDesynchronization(
      const vorn::save::SaveDataDesynchronizedInfo<SaveDataConsumables>& desyncInfo) override;

  vorn::save::LegacySaveDataKeys LegacySaveDataKeys() const override { return {{"consumables"}}; }
  SaveDataConsumables GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) override;

 private:
  engine::Ref<ConsumableManager> consumables_;
};

}  // namespace brimvale::save
