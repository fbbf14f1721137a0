/*
 * Gathers the loaded game-data records in one plain aggregate, which GameDataReader::ReadAll fills
 * member by member and GameDataValidator then checks, comparing records with one another where
 * they refer to each other.
 */
#pragma once

#include "core/data/bonus_manager_data.h"
#include "core/data/chest_data.h"
#include "core/data/holiday_manager_data.h"
#include "core/data/iap_store_data.h"
#include "core/data/league_manager_data.h"
#include "core/data/progression_manager_data.h"
#include "core/data/special_attack_data.h"
#include "core/data/tamer_dictionary_data.h"
#include "core/data/trinket_manager_data.h"
#include "core/data/upgrade_manager_data.h"

namespace brimvale {

// The records of the ten game-data files, as read at start-up.
struct GameData {
  TamerDictionaryData storedTamerData;
  LeagueManagerData storedLeagueData;
  BonusManagerData storedBonusManagerData;
  UpgradeManagerData storedUpgradeManagerData;
  ChestData storedChestData;
  IAPStoreData storedIAPStoreData;
  TrinketManagerData storedTrinketManagerData;
  SpecialAttackData specialAttackData;
  HolidayManagerData holidayEventsData;
  // ReadAll also passes this record to ProgressionData::InitialiseDragons, once the progression
  // asset has been loaded.
  ProgressionManagerData dragonData;
};

}  // namespace brimvale
