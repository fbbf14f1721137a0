#include "save/game/save_handler_bonus.h"

#include "core/timer.h"
#include "engine/implementation_registry.h"
#include "save/legacy_text.h"

namespace brimvale::save {

namespace {

// How far a countdown has run, or 0 when it is not running: a countdown that ran out keeps
// its full length, and restoring that would start the boost again.
float RunningProgress(const Timer* timer) { return timer && timer->running ? timer->GetProgress() : 0.0f; }

}  // namespace

void SaveHandlerBonus::ApplyDataToGameState(const SaveDataBonus& saveData) {
  const BonusInfo& boost = saveData._bonusInfo;
  bonuses_->SetBoost(boost._bonusId, boost._time, boost._adWatched);
  for (const BonusInfo& extra : saveData._extraBonusInfos) {
    // Only boosts that were running: activating one costs nothing, so a stopped one must not
    // come back for free.
    const auto type = EnumFromInt<OptionalBonusType>(extra._bonusId);
    if (type && extra._time > 0.0f) bonuses_->SetExtraBoost(*type, extra._time);
  }
}

SaveDataBonus SaveHandlerBonus::GetSaveDataFromGameState() {
  SaveDataBonus data;
  const auto& running = bonuses_->ActiveBonusType;
  data._bonusInfo._bonusId = running ? static_cast<int>(*running) : SaveDataBonus::NoBoost;
  data._bonusInfo._time = RunningProgress(bonuses_->BonusTimer());
  // A boost claimed with the smaller values stays that way when it is restored.
  data._bonusInfo._adWatched = running ? bonuses_->AdWatched() : true;
  for (OptionalBonusType type : EnumValues<OptionalBonusType>()) {
    const auto timer = bonuses_->BoostTimerLookup.find(type);
    BonusInfo extra;
    extra._bonusId = static_cast<int>(type);
    extra._time = timer == bonuses_->BoostTimerLookup.end() ? 0.0f : RunningProgress(timer->second.get());
    data._extraBonusInfos.push_back(extra);
  }
  return data;
}

// "BonusData" is "id,time,adWatched"; "ExtraBoostsData" is "id,time|id,time".
SaveDataBonus SaveHandlerBonus::GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) {
  using vorn::save::LegacyText;
  SaveDataBonus data;
  const std::string boostText = loadedData.LoadData<std::string>("BonusData", "-1,0,0");
  const auto boost = LegacyText::Split(boostText, ',');
  data._bonusInfo._bonusId = LegacyText::ToIntOr(boost[0], SaveDataBonus::NoBoost);
  if (data._bonusInfo._bonusId >= 0) {
    const auto parts = LegacyText::SplitExactly(boostText, ',', 3);
    data._bonusInfo._time = LegacyText::ToFloat(parts[1]);
    data._bonusInfo._adWatched = LegacyText::ToBool(parts[2]);
  }
  const std::string extrasText = loadedData.LoadData<std::string>("ExtraBoostsData", "");
  for (const auto& entry : LegacyText::Split(extrasText, '|', LegacyText::Empty::Skip)) {
    const auto parts = LegacyText::SplitExactly(entry, ',', 2);
    BonusInfo extra;
    extra._bonusId = LegacyText::ToIntOr(parts[0], SaveDataBonus::NoBoost);
    extra._time = LegacyText::ToFloatOr(parts[1], 0.0f);
    data._extraBonusInfos.push_back(extra);
  }
  return data;
}

REGISTER_IMPLEMENTATION(vorn::save::ISaveHandler, SaveHandlerBonus)

}  // namespace brimvale::save
