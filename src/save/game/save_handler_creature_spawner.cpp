#include "save/game/save_handler_creature_spawner.h"

#include "engine/implementation_registry.h"
#include "save/game/legacy_enum.h"

namespace brimvale::save {

SaveDataCreatureSpawner SaveHandlerCreatureSpawner::GetSaveDataFromGameState() {
  SaveDataCreatureSpawner data;
  data._elementType = spawner_->CurrentSpawnType();
  return data;
}

// The element's number; the earlier versions always had one, Grass when never chosen.
SaveDataCreatureSpawner SaveHandlerCreatureSpawner::GetDataFromLegacyLoad(
    const vorn::save::LoadDataWrapper& loadedData) {
  SaveDataCreatureSpawner data;
  data._elementType = LegacyEnum<ElementType>(std::to_string(loadedData.LoadData<int>("spawnType", 0)));
  return data;
}

REGISTER_IMPLEMENTATION(vorn::save::ISaveHandler, SaveHandlerCreatureSpawner)

}  // namespace brimvale::save
