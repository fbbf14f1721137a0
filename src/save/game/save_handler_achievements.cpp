/*
 * Moves achievement claims between the save record and the achievement manager, merges diverging
 * records and converts the old text format. Records are keyed by achievement name, but the old
 * text carries only positions, so its names come from the manager's current list. A merge takes
 * the local claims first and then adds the remote ones.
 */
#include "save/game/save_handler_achievements.h"

#include <algorithm>

#include "engine/implementation_registry.h"
#include "save/legacy_text.h"

namespace brimvale::save {

namespace {

using ClaimHistory = std::map<std::string, std::vector<bool>>;

// A name new to `into` comes with its whole list; a known one keeps its length and gains
// the claims of `from`.
void MergeClaims(ClaimHistory& into, const ClaimHistory& from) {
  for (const auto& [name, claimed] : from) {
    // try_emplace leaves an existing entry alone, so `added` separates a new name, which is
    // already complete, from one whose flags still have to be combined.
    const auto [entry, added] = into.try_emplace(name, claimed);
    if (added) continue;
    std::vector<bool>& kept = entry->second;
    // Stopping at the shorter list keeps the index valid in both. With kept {1,0} and claimed
    // {0,1,1}, two flags are combined into {1,1} and the third is dropped.
    const std::size_t shared = std::min(kept.size(), claimed.size());
    for (std::size_t i = 0; i < shared; ++i) kept[i] = kept[i] || claimed[i];
  }
}

}  // namespace

void SaveHandlerAchievements::ApplyDataToGameState(const SaveDataAchievements& saveData) {
  for (const auto& [name, claimed] : saveData._achievementClaimHistory)
    achievements_->UpdateAchievementsClaimed(name, claimed);
}

SaveDataAchievements SaveHandlerAchievements::GetSaveDataFromGameState() {
  SaveDataAchievements data;
  for (const Achievement& achievement : achievements_->Achievements()) {
    std::vector<bool> claimed;
    for (const AchievementStep& step : achievement.Thresholds) claimed.push_back(step.Claimed);
    data._achievementClaimHistory.try_emplace(achievement.Name, std::move(claimed));
  }
  return data;
}

SaveDataAchievements SaveHandlerAchievements::ResolveDataDesynchronization(
    const vorn::save::SaveDataDesynchronizedInfo<SaveDataAchievements>& desyncInfo) {
  // Copying the local record keeps whatever its base class holds. The claims are then rebuilt with
  // the local copy first, so its list lengths win.
  SaveDataAchievements merged = desyncInfo.LocalSaveData;
  merged._achievementClaimHistory.clear();
  MergeClaims(merged._achievementClaimHistory, desyncInfo.LocalSaveData._achievementClaimHistory);
  MergeClaims(merged._achievementClaimHistory, desyncInfo.RemoteSaveData._achievementClaimHistory);
  return merged;
}

// "flag,flag,...:flag,flag,...", one segment per achievement in list order.
SaveDataAchievements SaveHandlerAchievements::GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) {
  using vorn::save::LegacyText;
  SaveDataAchievements data;
  const std::string text = loadedData.LoadData<std::string>("achievementData", "");
  if (text.empty()) return data;
  const auto segments = LegacyText::Split(text, ':');
  // Without a manager the count is 0, so even one segment throws below, before the loop could use
  // the missing manager. Fewer segments than achievements are accepted; the rest get no entry.
  const std::size_t known = achievements_ ? achievements_->Achievements().size() : 0;
  if (segments.size() > known)
    throw vorn::save::LegacyParseError("'" + text + "' holds " + std::to_string(segments.size()) +
                                       " achievements, the game " + std::to_string(known));
  for (std::size_t i = 0; i < segments.size(); ++i) {
    std::vector<bool> claimed;
    for (const auto& flag : LegacyText::Split(segments[i], ',')) claimed.push_back(LegacyText::ToBoolOr(flag, false));
    data._achievementClaimHistory.try_emplace(achievements_->Achievements()[i].Name, std::move(claimed));
  }
  return data;
}

REGISTER_IMPLEMENTATION(vorn::save::ISaveHandler, SaveHandlerAchievements)

}  // namespace brimvale::save
