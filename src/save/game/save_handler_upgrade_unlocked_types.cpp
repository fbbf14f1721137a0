/*
 * Stores the unlocked elements as a list, restores them by clearing and unlocking again, and reads
 * the legacy list of enumeration values. Diverging records are not combined: the longer list is
 * taken unchanged.
 */
#include "save/game/save_handler_upgrade_unlocked_types.h"

#include "engine/implementation_registry.h"
#include "save/game/legacy_enum.h"
#include "save/legacy_text.h"

namespace brimvale::save {

void SaveHandlerUpgradeUnlockedTypes::ApplyDataToGameState(const SaveDataUpgradeUnlockedTypes& saveData) {
  // Unlocking only adds, so without this reset an element unlocked in the running game but absent
  // from the record would stay unlocked.
  upgrades_->ResetUnlockedElements();
  for (ElementType element : saveData.elementTypes) upgrades_->UnlockElement(element, true);
}

SaveDataUpgradeUnlockedTypes SaveHandlerUpgradeUnlockedTypes::GetSaveDataFromGameState() {
  SaveDataUpgradeUnlockedTypes data;
  data.elementTypes = upgrades_->UnlockedTypes;
  return data;
}

SaveDataUpgradeUnlockedTypes SaveHandlerUpgradeUnlockedTypes::ResolveDataDesynchronization(
    const vorn::save::SaveDataDesynchronizedInfo<SaveDataUpgradeUnlockedTypes>& desyncInfo) {
  const auto& local = desyncInfo.LocalSaveData;
  const auto& remote = desyncInfo.RemoteSaveData;
  // Compares lengths, not contents: three remote elements beat two local ones, and equal lengths
  // keep the local list.
  return remote.elementTypes.size() > local.elementTypes.size() ? remote : local;
}

// "2,0,1"; an empty text is a player who has unlocked nothing yet.
SaveDataUpgradeUnlockedTypes SaveHandlerUpgradeUnlockedTypes::GetDataFromLegacyLoad(
    const vorn::save::LoadDataWrapper& loadedData) {
  using vorn::save::LegacyText;
  SaveDataUpgradeUnlockedTypes data;
  const std::string text = loadedData.LoadData<std::string>("elementData", "");
  // Skipping empty pieces lets an empty text produce an empty list and tolerates a trailing comma.
  // The order of the text is kept.
  for (const auto& element : LegacyText::Split(text, ',', LegacyText::Empty::Skip))
    data.elementTypes.push_back(LegacyEnum<ElementType>(element));
  return data;
}

REGISTER_IMPLEMENTATION(vorn::save::ISaveHandler, SaveHandlerUpgradeUnlockedTypes)

}  // namespace brimvale::save
