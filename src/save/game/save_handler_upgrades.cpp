/*
 * Saves upgrade levels as a nested map, from element to upgrade type to level. Reading the game
 * fills in each combination, whereas applying and merging accept records in which elements or
 * types are absent. The legacy text is parsed into the same shape in three steps: lines, entries,
 * then type and level.
 */
#include "save/game/save_handler_upgrades.h"

#include <algorithm>

#include "engine/implementation_registry.h"
#include "save/game/legacy_enum.h"
#include "save/legacy_text.h"

namespace brimvale::save {

void SaveHandlerUpgrades::ApplyDataToGameState(const SaveDataUpgrades& saveData) {
  for (const auto& [element, lookup] : saveData.elementUpgrades)
    for (const auto& [type, upgrade] : lookup) upgrades_->SetUpgradeLevel(element, type, upgrade.level);
  // Runs once after the last level is set, so it works from the complete set and not from a
  // half-restored one.
  upgrades_->UpdateData();
}

SaveDataUpgrades SaveHandlerUpgrades::GetSaveDataFromGameState() {
  SaveDataUpgrades data;
  for (ElementType element : EnumValues<ElementType>())
    for (UpgradeType type : EnumValues<UpgradeType>())
      data.elementUpgrades[element][type].level = upgrades_->GetUpgrade(element, type).Level();
  return data;
}

SaveDataUpgrades SaveHandlerUpgrades::ResolveDataDesynchronization(
    const vorn::save::SaveDataDesynchronizedInfo<SaveDataUpgrades>& desyncInfo) {
  SaveDataUpgrades merged = desyncInfo.LocalSaveData;
  for (const auto& [element, remoteLookup] : desyncInfo.RemoteSaveData.elementUpgrades) {
    // An element only the remote copy has is copied over with all its upgrades, which leaves
    // nothing to compare.
    auto [localLookup, added] = merged.elementUpgrades.try_emplace(element, remoteLookup);
    if (added) continue;
    for (const auto& [type, remoteUpgrade] : remoteLookup) {
      // The index operator creates an entry for a type missing locally, and the maximum then
      // raises it to at least the remote level.
      auto& level = localLookup->second[type].level;
      level = std::max(level, remoteUpgrade.level);
    }
  }
  return merged;
}

// One line per element, "element:type$level,type$level", e.g. "0:0$3,1$2".
SaveDataUpgrades SaveHandlerUpgrades::GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) {
  using vorn::save::LegacyText;
  SaveDataUpgrades data;
  const std::string text = loadedData.LoadData<std::string>("upgradeData", "");
  for (const auto& line : LegacyText::Split(text, '\n', LegacyText::Empty::Skip)) {
    const auto elementAndEntries = LegacyText::SplitExactly(line, ':', 2);
    // Created before the entries are read, so "2:" still records the element, with no upgrades.
    auto& lookup = data.elementUpgrades[LegacyEnum<ElementType>(elementAndEntries[0])];
    for (const auto& entry : LegacyText::Split(elementAndEntries[1], ',', LegacyText::Empty::Skip)) {
      const auto typeAndLevel = LegacyText::SplitExactly(entry, '$', 2);
      // For "0$3" this sets type 0 to level 3. A type repeated for one element keeps the last
      // level.
      lookup[LegacyEnum<UpgradeType>(typeAndLevel[0])].level = LegacyText::ToInt(typeAndLevel[1]);
    }
  }
  return data;
}

REGISTER_IMPLEMENTATION(vorn::save::ISaveHandler, SaveHandlerUpgrades)

}  // namespace brimvale::save
