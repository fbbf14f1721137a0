/*
 * Loads the game-data text assets, turns them into records and has them validated before the
 * result is returned. Read takes the text from LoadText and the name for error messages from
 * DisplayPath, while the progression asset goes through its own ReadAsset. An exception from any
 * step leaves ReadAll at once, so a caller never receives a partly filled Result.
 */
#include "core/data/game_data_reader.h"

#include "core/data/game_data_validator.h"
#include "engine/resources.h"

namespace brimvale {

std::string GameDataReader::DisplayPath(const std::string& assetName) {
  return engine::Resources::TextAssetPath(assetName).string();
}

std::string GameDataReader::LoadText(const std::string& assetName) {
  auto text = engine::Resources::LoadTextAsset(assetName);
  // The field argument stays empty because the problem concerns the whole file.
  if (!text) throw vorn::serialization::SerializationError(DisplayPath(assetName), "", "the file is missing");
  return std::move(*text);
}

GameDataReader::Result GameDataReader::ReadAll() {
  Result result;
  GameData& d = result.data;
  d.storedTamerData = Read<TamerDictionaryData>("TamerData");
  d.storedLeagueData = Read<LeagueManagerData>("LeagueData");
  d.storedBonusManagerData = Read<BonusManagerData>("BonusData");
  d.storedUpgradeManagerData = Read<UpgradeManagerData>("UpgradeData");
  d.storedChestData = Read<ChestData>("ChestData");
  d.storedIAPStoreData = Read<IAPStoreData>("IAPStoreData");
  d.storedTrinketManagerData = Read<TrinketManagerData>("TrinketData");
  d.specialAttackData = Read<SpecialAttackData>("SpecialAttackData");
  d.holidayEventsData = Read<HolidayManagerData>("HolidayEventsData");
  result.progression =
      ProgressionData::ReadAsset(LoadText("CreatureProgression"), DisplayPath("CreatureProgression"));
  d.dragonData = Read<ProgressionManagerData>("DragonData");
  result.progression.InitialiseDragons(d.dragonData, DisplayPath("DragonData"));
  // Runs last because it compares records from different files.
  GameDataValidator::Validate(d, result.progression);
  return result;
}

}  // namespace brimvale
