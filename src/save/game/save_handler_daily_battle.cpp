/*
 * Fills and reads the record of when the daily battle was last claimed, with BattlePlanner as the
 * live holder of that time. Apply and capture use planner_ unchecked, so CanCurrentlyReadGameState
 * must be true first, while DefaultData needs only the clock.
 */
#include "save/game/save_handler_daily_battle.h"

#include "engine/implementation_registry.h"
#include "save/save_clock.h"

namespace brimvale::save {

std::optional<SaveDataDailyBattle> SaveHandlerDailyBattle::DefaultData() {
  SaveDataDailyBattle defaults;
  // Subtracts 24 hours in epoch seconds, so month and year ends need no special care: 1000000
  // becomes 913600.
  const double aDayAgo = platform::TamperResistantClock::ToEpochSeconds(vorn::save::SaveClock::Now()) - 86400.0;
  defaults._serializableDateTime = vorn::save::SerializableDateTime(platform::TamperResistantClock::ToLocal(aDayAgo));
  return defaults;
}

void SaveHandlerDailyBattle::ApplyDataToGameState(const SaveDataDailyBattle& saveData) {
  vorn::save::SerializableDateTime claimed = saveData._serializableDateTime;
  planner_->SetLastClaimed(claimed.DateTime());
}

SaveDataDailyBattle SaveHandlerDailyBattle::GetSaveDataFromGameState() {
  SaveDataDailyBattle data;
  data._serializableDateTime = vorn::save::SerializableDateTime(planner_->LastClaimed());
  return data;
}

REGISTER_IMPLEMENTATION(vorn::save::ISaveHandler, SaveHandlerDailyBattle)

}  // namespace brimvale::save
