/*
 * Saves trinkets as a plain list in which the position alone says which trinket an entry belongs
 * to. Reading, applying, merging and legacy import all rely on that order, so reordering the
 * game's trinkets would give saved progress to the wrong ones.
 */
#include "save/game/save_handler_trinket_progress.h"

#include <algorithm>

#include "engine/implementation_registry.h"
#include "save/legacy_text.h"

namespace brimvale::save {

void SaveHandlerTrinketProgress::ApplyDataToGameState(const SaveDataTrinketProgress& saveData) {
  const auto& trinkets = trinkets_->Trinkets();
  // Stops at the shorter list: with five trinkets and three saved entries, the first three are set
  // and the last two stay as they are. Saved entries beyond the game's list are ignored.
  const std::size_t count = std::min(trinkets.size(), saveData.trinketProgresses.size());
  for (std::size_t i = 0; i < count; ++i)
    trinkets[i]->SetProgress(saveData.trinketProgresses[i].level, saveData.trinketProgresses[i].xp);
}

SaveDataTrinketProgress SaveHandlerTrinketProgress::GetSaveDataFromGameState() {
  SaveDataTrinketProgress data;
  for (const auto& trinket : trinkets_->Trinkets()) data.trinketProgresses.push_back({trinket->Level, trinket->XP});
  return data;
}

SaveDataTrinketProgress SaveHandlerTrinketProgress::ResolveDataDesynchronization(
    const vorn::save::SaveDataDesynchronizedInfo<SaveDataTrinketProgress>& desyncInfo) {
  SaveDataTrinketProgress merged = desyncInfo.LocalSaveData;
  const auto& remote = desyncInfo.RemoteSaveData.trinketProgresses;
  const std::size_t shared = std::min(merged.trinketProgresses.size(), remote.size());
  for (std::size_t i = 0; i < shared; ++i) {
    TrinketProgress& entry = merged.trinketProgresses[i];
    // Level and pieces are compared separately, so the merged pair may be one that neither copy
    // held: level 3 with 10 and level 2 with 40 give level 3 with 40.
    entry.level = std::max(entry.level, remote[i].level);
    entry.xp = std::max(entry.xp, remote[i].xp);
  }
  return merged;
}

// "level:pieces,level:pieces,..." in trinket order.
SaveDataTrinketProgress SaveHandlerTrinketProgress::GetDataFromLegacyLoad(
    const vorn::save::LoadDataWrapper& loadedData) {
  using vorn::save::LegacyText;
  SaveDataTrinketProgress data;
  const std::string text = loadedData.LoadData<std::string>("trinketSave", "");
  // Splitting an empty text would yield one empty piece, which SplitExactly rejects. Returning
  // here makes it a record without entries instead.
  if (text.empty()) return data;
  for (const auto& entry : LegacyText::Split(text, ',')) {
    // "3:12,0:5" becomes level 3 with 12 pieces, then level 0 with 5. One malformed entry throws,
    // since skipping it would shift the later ones onto other trinkets.
    const auto parts = LegacyText::SplitExactly(entry, ':', 2);
    TrinketProgress progress{LegacyText::ToInt(parts[0]), LegacyText::ToInt(parts[1])};
    // The trinket itself never reads such a text back either.
    if (progress.level < 0 || progress.xp < 0)
      throw vorn::save::LegacyParseError("'" + entry + "' is not a trinket's level and pieces");
    data.trinketProgresses.push_back(progress);
  }
  return data;
}

REGISTER_IMPLEMENTATION(vorn::save::ISaveHandler, SaveHandlerTrinketProgress)

}  // namespace brimvale::save
