#pragma once

#include "core/data/game_data.h"
#include "core/progression/progression_data.h"

namespace brimvale {

// What the files must agree on for the game to run: ids that point somewhere, tables indexed
// by an enumeration that hold every entry, ranges the algorithms rely on. Throws one
// SerializationError naming the file, the field and the problem.
class GameDataValidator {
 public:
  static void Validate(const GameData& data, const ProgressionData& progression);

 private:
  static void ValidateTamers(const TamerDictionaryData& tamers);
  static void ValidateLeagues(const LeagueManagerData& leagues, const TamerDictionaryData& tamers);
  static void ValidateBonuses(const BonusManagerData& bonuses, const ChestData& chests);
  static void ValidateUpgrades(const UpgradeManagerData& upgrades);
  static void ValidateChests(const ChestData& chests, const TrinketManagerData& trinkets);
  static void ValidateTrinkets(const TrinketManagerData& trinkets);
  static void ValidateSpecialAttacks(const SpecialAttackData& attacks, const ProgressionManagerData& dragons);
  static void ValidateHolidays(const HolidayManagerData& holidays);
  static void ValidateProgression(const ProgressionData& progression);
};

}  // namespace brimvale
