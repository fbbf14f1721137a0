/*
 * Carries the statistics counters between the running game and a map from name to value, merges
 * two such maps and parses the legacy text form. The merge keeps each name found in either copy,
 * with the larger value where both have it. The gold counter is also written out as plain digits
 * for the readable account info.
 */
#include "save/game/save_handler_stat_tracking.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/implementation_registry.h"
#include "save/legacy_text.h"

namespace brimvale::save {

void SaveHandlerStatTracking::AddToReadableAccountInfo(const SaveDataStatTracking& data,
                                                       vorn::online_services::ReadableAccountInfo& readableAccountInfo) {
  const auto gold = data._stats.find(SaveDataStatTracking::GoldEarned);
  // A record without this counter adds no label at all, rather than showing a zero.
  if (gold == data._stats.end()) return;
  // Every digit, never an exponent: 1e20 reads as 100000000000000000000.
  readableAccountInfo.Set(TotalGoldEarnedLabel, fmt::format("{:.0f}", std::round(gold->second)));
}

void SaveHandlerStatTracking::ApplyDataToGameState(const SaveDataStatTracking& saveData) {
  // Comes before the first SetStat, so the saved values are written after the initialisation and
  // not before it.
  stats_->Initialize();
  // Untracked names are refused, and logged, by SetStat itself.
  for (const auto& [name, value] : saveData._stats) stats_->SetStat(name, value);
}

SaveDataStatTracking SaveHandlerStatTracking::GetSaveDataFromGameState() {
  SaveDataStatTracking data;
  data._stats = stats_->StatDictionary;
  return data;
}

SaveDataStatTracking SaveHandlerStatTracking::ResolveDataDesynchronization(
    const vorn::save::SaveDataDesynchronizedInfo<SaveDataStatTracking>& desyncInfo) {
  SaveDataStatTracking merged = desyncInfo.LocalSaveData;
  merged._stats = desyncInfo.RemoteSaveData._stats;
  for (const auto& [name, local] : desyncInfo.LocalSaveData._stats) {
    // An existing entry is left alone and reported as not added, so the maximum is needed only for
    // names in both copies: local 5 and remote 8 give 8.
    const auto [entry, added] = merged._stats.try_emplace(name, local);
    if (!added) entry->second = std::max(entry->second, local);
  }
  return merged;
}

// "name,value;name,value;..."
SaveDataStatTracking SaveHandlerStatTracking::GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) {
  using vorn::save::LegacyText;
  SaveDataStatTracking data;
  const std::string text = loadedData.LoadData<std::string>("Stats", "");
  for (const auto& entry : LegacyText::Split(text, ';', LegacyText::Empty::Skip)) {
    // An entry without exactly one comma throws and abandons the whole record. A name that occurs
    // twice keeps its last value.
    const auto parts = LegacyText::SplitExactly(entry, ',', 2);
    data._stats[parts[0]] = LegacyText::ToDouble(parts[1]);
  }
  return data;
}

REGISTER_IMPLEMENTATION(vorn::save::ISaveHandler, SaveHandlerStatTracking)

}  // namespace brimvale::save
