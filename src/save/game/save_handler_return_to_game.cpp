/*
 * Moves a single number, the stored time, from the scene's return-to-game component into a save
 * record, or builds that record from the legacy save.
 */
#include "save/game/save_handler_return_to_game.h"

#include "engine/implementation_registry.h"
#include "save/legacy_text.h"

namespace brimvale::save {

SaveDataReturnToGame SaveHandlerReturnToGame::GetSaveDataFromGameState() {
  SaveDataReturnToGame data;
  data._storedTime = returnToGame_->StoredTime();
  return data;
}

SaveDataReturnToGame SaveHandlerReturnToGame::GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) {
  SaveDataReturnToGame data;
  // Legacy values are text: the fallback "0" parses to 0.0, while text that is not a finite number
  // throws LegacyParseError.
  data._storedTime = vorn::save::LegacyText::ToDouble(loadedData.LoadData<std::string>("storedTime", "0"));
  return data;
}

REGISTER_IMPLEMENTATION(vorn::save::ISaveHandler, SaveHandlerReturnToGame)

}  // namespace brimvale::save
