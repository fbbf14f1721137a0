/*
 * Moves gold and gems between ResourceManager and the save record, and merges and imports them.
 * The two are handled one by one at each of these steps, so a new resource has to be added to
 * apply, capture, merge and import alike. Apply and capture need resources_ to have been found at
 * scene load; defaults, merge and import do not.
 */
#include "save/game/save_handler_resources.h"

#include "engine/implementation_registry.h"
#include "save/legacy_text.h"

namespace brimvale::save {

std::optional<SaveDataResources> SaveHandlerResources::DefaultData() {
  SaveDataResources defaults;
  // Only gold is set; gems keep the value the record type starts with.
  defaults.gold = NewPlayerGold;
  return defaults;
}

void SaveHandlerResources::OnSceneLoaded() { resources_ = GetSceneComponent<ResourceManager>(); }

void SaveHandlerResources::ApplyDataToGameState(const SaveDataResources& saveData) {
  resources_->SetResource(Resource::Gold, saveData.gold);
  resources_->SetResource(Resource::Gems, saveData.gems);
}

SaveDataResources SaveHandlerResources::GetSaveDataFromGameState() {
  SaveDataResources data;
  data.gold = resources_->GetAmount(Resource::Gold);
  data.gems = resources_->GetAmount(Resource::Gems);
  return data;
}

SaveDataResources SaveHandlerResources::ResolveDataDesynchronization(
    const vorn::save::SaveDataDesynchronizedInfo<SaveDataResources>& desyncInfo) {
  const auto& [local, remote, base] = desyncInfo;
  // Starts from local, so a field not merged below keeps this device's value.
  SaveDataResources merged = local;
  merged.gold = GetMergedValue(local.gold, remote.gold, base.gold, false);
  merged.gems = GetMergedValue(local.gems, remote.gems, base.gems, false);
  return merged;
}

// "gold,gems"
SaveDataResources SaveHandlerResources::GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) {
  using vorn::save::LegacyText;
  // "120.5,8" gives 120.5 gold and 8 gems. Two parts are asked for because the indexing below
  // relies on them.
  const auto parts = LegacyText::SplitExactly(loadedData.LoadData<std::string>("resources", ""), ',', 2);
  SaveDataResources data;
  data.gold = LegacyText::ToDouble(parts[0]);
  data.gems = LegacyText::ToDouble(parts[1]);
  return data;
}

REGISTER_IMPLEMENTATION(vorn::save::ISaveHandler, SaveHandlerResources)

}  // namespace brimvale::save
