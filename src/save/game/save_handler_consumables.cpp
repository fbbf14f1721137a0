/*
 * Moves consumable totals between the save record and the consumable manager, and merges diverging
 * copies kind by kind. Records made from defaults, live state or a merge cover every kind, while
 * one converted from the old text may lack some.
 */
#include "save/game/save_handler_consumables.h"

#include "engine/implementation_registry.h"
#include "save/legacy_text.h"

namespace brimvale::save {

namespace {

// Null means the record has no entry for this kind, which the merge must not confuse with a total
// of zero. The pointer stays valid only while the record does.
const double* TotalOf(const SaveDataConsumables& data, Consumable kind) {
  const auto found = data.consumableTotals.find(kind);
  return found == data.consumableTotals.end() ? nullptr : &found->second;
}

}  // namespace

std::optional<SaveDataConsumables> SaveHandlerConsumables::DefaultData() {
  SaveDataConsumables defaults;
  for (Consumable kind : EnumValues<Consumable>()) defaults.consumableTotals[kind] = 0.0;
  return defaults;
}

void SaveHandlerConsumables::ApplyDataToGameState(const SaveDataConsumables& saveData) {
  // A kind missing from the record is not set, so the manager keeps its current total for it.
  for (const auto& [kind, total] : saveData.consumableTotals) consumables_->Set(kind, total);
}

SaveDataConsumables SaveHandlerConsumables::GetSaveDataFromGameState() {
  SaveDataConsumables data;
  for (Consumable kind : EnumValues<Consumable>()) data.consumableTotals[kind] = consumables_->GetTotal(kind);
  return data;
}

SaveDataConsumables SaveHandlerConsumables::ResolveDataDesynchronization(
    const vorn::save::SaveDataDesynchronizedInfo<SaveDataConsumables>& desyncInfo) {
  SaveDataConsumables merged = desyncInfo.LocalSaveData;
  merged.consumableTotals.clear();
  for (Consumable kind : EnumValues<Consumable>()) {
    const double* local = TotalOf(desyncInfo.LocalSaveData, kind);
    const double* remote = TotalOf(desyncInfo.RemoteSaveData, kind);
    const double* base = TotalOf(desyncInfo.BaseRemoteData, kind);
    double total = 0.0;
    // Only two present totals are merged, with a missing base counted as 0. If local holds 3 and
    // remote has no entry, the result is simply 3, because a missing entry does not mean the items
    // were used up.
    if (local && remote)
      total = GetMergedValue(*local, *remote, base ? *base : 0.0, false);
    else if (local || remote)
      total = local ? *local : *remote;
    merged.consumableTotals[kind] = total;
  }
  return merged;
}

// "potions,hpBoosts,specialBoosts,attackBoosts": position i is the count of Consumable i.
SaveDataConsumables SaveHandlerConsumables::GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) {
  using vorn::save::LegacyText;
  SaveDataConsumables data;
  const std::string text = loadedData.LoadData<std::string>("consumables", "");
  if (text.empty()) return data;
  const auto totals = LegacyText::Split(text, ',');
  // The position is cast straight to the enum, so a longer list would produce kinds that do not
  // exist. A shorter one is fine: "3,0,1" fills the first three kinds and leaves the later ones
  // without an entry.
  if (totals.size() > EnumValues<Consumable>().size())
    throw vorn::save::LegacyParseError("'" + text + "' holds more counts than there are consumables");
  for (std::size_t i = 0; i < totals.size(); ++i)
    data.consumableTotals[static_cast<Consumable>(i)] = LegacyText::ToDouble(totals[i]);
  return data;
}

REGISTER_IMPLEMENTATION(vorn::save::ISaveHandler, SaveHandlerConsumables)

}  // namespace brimvale::save
