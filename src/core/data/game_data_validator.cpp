/*
 * Checks the loaded records against the conditions the game relies on and stops at the first
 * violation. Validate calls one method per data area and passes a second record where references
 * cross files, such as league tamers to tamer IDs or chest sizes to the trinket count. A failed
 * check goes through Fail, which combines the asset's display path, a field path usually built by
 * At, and the problem text. Within a method, a table's size is confirmed before a fixed row of it
 * is read.
 */
#include "core/data/game_data_validator.h"

#include <set>
#include <string>

#include "core/data/game_data_reader.h"
#include "core/progression/dragon_helper.h"
#include "core/serialization/serialization_error.h"

namespace brimvale {

namespace {

using vorn::serialization::SerializationError;

// Since this never returns, the code after a failed check does not run and may rely on the
// condition just tested.
[[noreturn]] void Fail(const char* asset, const std::string& path, const std::string& problem) {
  throw SerializationError(GameDataReader::DisplayPath(asset), path, problem);
}

// Indices count from 0: At("Leagues", 2, "NextLeagueID") gives Leagues[2].NextLeagueID. For nested
// arrays two results are joined, with the dot carried by the second name: At("Tamers", 1) +
// At(".DragonLevels", 0) gives Tamers[1].DragonLevels[0].
std::string At(const char* array, std::size_t index, const char* member = nullptr) {
  std::string path = std::string(array) + "[" + std::to_string(index) + "]";
  if (member) path += std::string(".") + member;
  return path;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The records hold enumeration values as plain ints, so deserializing alone does not refuse a
// number that E does not define.
template <class E>
void RequireEnumValue(int value, const char* asset, const std::string& path) {
  if (!vorn::serialization::IsDefined<E>(value))
    Fail(asset, path,
         "no " + std::string(vorn::serialization::EnumNames<E>::typeName) + " has the number " + std::to_string(value));
}

// Position stands for the enumeration value in these tables, so the count must match exactly: for
// an enumeration of five values, four rows fail and so do six.
template <class E, class T>
void RequireOneEntryPerValue(const std::vector<T>& entries, const char* asset, const char* array) {
  const std::size_t expected = vorn::serialization::EnumCount<E>();
  if (entries.size() != expected)
    Fail(asset, array,
         "expected " + std::to_string(expected) + " entries, one per " +
             std::string(vorn::serialization::EnumNames<E>::typeName) + ", found " + std::to_string(entries.size()));
}

// Every month must hold the day in every year, so 29 February is refused.
bool IsDayOfEveryYear(int day, int month) {
  // Indexed by month minus 1, so the month range is tested first and && stops before the array is
  // read for month 0 or 13. For April, kDays[3] is 30: day 30 passes and day 31 is refused.
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month >= 1 && month <= 12 && day >= 1 && day <= kDays[month - 1];
}

}  // namespace

void GameDataValidator::Validate(const GameData& data, const ProgressionData& progression) {
  // Each method receives all the records it needs, so the order of these calls only decides which
  // problem is reported when several files are wrong.
  ValidateTamers(data.storedTamerData);
  ValidateLeagues(data.storedLeagueData, data.storedTamerData);
  ValidateBonuses(data.storedBonusManagerData, data.storedChestData);
  ValidateUpgrades(data.storedUpgradeManagerData);
  ValidateChests(data.storedChestData, data.storedTrinketManagerData);
  ValidateTrinkets(data.storedTrinketManagerData);
  ValidateSpecialAttacks(data.specialAttackData, data.dragonData);
  ValidateHolidays(data.holidayEventsData);
  ValidateProgression(progression);
}

void GameDataValidator::ValidateTamers(const TamerDictionaryData& tamers) {
  std::set<std::string> ids;
  for (std::size_t i = 0; i < tamers.Tamers.size(); ++i) {
    const TamerData& tamer = tamers.Tamers[i];
    if (tamer.ID.empty()) Fail("TamerData", At("Tamers", i, "ID"), "a tamer needs an ID");
    // insert returns false in second when the ID is already in the set, so the error names the
    // later of two equal entries.
    if (!ids.insert(tamer.ID).second) Fail("TamerData", At("Tamers", i, "ID"), Quoted(tamer.ID) + " is listed twice");
    for (std::size_t k = 0; k < tamer.DragonLevels.size(); ++k)
      if (tamer.DragonLevels[k] < 0)
        Fail("TamerData", At("Tamers", i) + At(".DragonLevels", k), "a level cannot be negative");
    for (std::size_t k = 0; k < tamer.DragonTypes.size(); ++k)
      RequireEnumValue<ElementType>(tamer.DragonTypes[k], "TamerData", At("Tamers", i) + At(".DragonTypes", k));
  }
}

void GameDataValidator::ValidateLeagues(const LeagueManagerData& leagues, const TamerDictionaryData& tamers) {
  std::set<std::string> tamerIds;
  for (const auto& tamer : tamers.Tamers) tamerIds.insert(tamer.ID);
  // The pointers refer to elements of leagues.Leagues and stay valid because that vector is not
  // changed while the map exists.
  std::map<std::string, const LeagueData*> byId;
  for (std::size_t i = 0; i < leagues.Leagues.size(); ++i) {
    const LeagueData& league = leagues.Leagues[i];
    if (!byId.emplace(league.LeagueID, &league).second)
      Fail("LeagueData", At("Leagues", i, "LeagueID"), Quoted(league.LeagueID) + " is listed twice");
    for (std::size_t k = 0; k < league.Tamers.size(); ++k)
      if (!tamerIds.count(league.Tamers[k]))
        Fail("LeagueData", At("Leagues", i) + At(".Tamers", k), "no tamer has the ID " + Quoted(league.Tamers[k]));
  }
  // A file without leagues fails here as well, since no ID can then be found.
  if (!byId.count(leagues.FirstLeagueID))
    Fail("LeagueData", "FirstLeagueID", "no league has the ID " + Quoted(leagues.FirstLeagueID));
  // This needs a second pass because NextLeagueID may name a league further down the file, and
  // byId is complete only after the first loop.
  for (std::size_t i = 0; i < leagues.Leagues.size(); ++i) {
    const LeagueData& league = leagues.Leagues[i];
    if (!league.NextLeagueID.empty() && !byId.count(league.NextLeagueID))
      Fail("LeagueData", At("Leagues", i, "NextLeagueID"), "no league has the ID " + Quoted(league.NextLeagueID));
    // Promotion must end in a last league, or the ladder would go round for ever.
    std::set<std::string> seen{league.LeagueID};
    // Follows the promotions until a league has no successor. With A to B to A, seen starts with
    // A, B is added and the second A is refused. A circle that does not include the start is found
    // too: A to B to C to B fails at the second B.
    for (const LeagueData* step = &league; !step->NextLeagueID.empty();) {
      step = byId.at(step->NextLeagueID);
      if (!seen.insert(step->LeagueID).second)
        Fail("LeagueData", At("Leagues", i, "NextLeagueID"), "the promotions from here go round in a circle");
    }
  }
}

void GameDataValidator::ValidateBonuses(const BonusManagerData& bonuses, const ChestData& chests) {
  RequireOneEntryPerValue<BonusType>(bonuses.Bonuses, "BonusData", "Bonuses");
  RequireOneEntryPerValue<OptionalBonusType>(bonuses.ExtraBoosts, "BonusData", "ExtraBoosts");
  // The size check above guarantees that the Chest row exists before it is indexed. In that row
  // BaseReward is a chest number counted from 0: with four chests, 0 to 3 pass and 4 fails. With
  // no chests at all, no number passes.
  const auto chestIndex = static_cast<long long>(bonuses.Bonuses[static_cast<int>(BonusType::Chest)].BaseReward);
  if (chestIndex < 0 || chestIndex >= static_cast<long long>(chests.Chests.size()))
    Fail("BonusData", At("Bonuses", static_cast<int>(BonusType::Chest), "BaseReward"),
         "no chest has the number " + std::to_string(chestIndex));
}

void GameDataValidator::ValidateUpgrades(const UpgradeManagerData& upgrades) {
  RequireOneEntryPerValue<UpgradeType>(upgrades.Upgrades, "UpgradeData", "Upgrades");
}

void GameDataValidator::ValidateChests(const ChestData& chests, const TrinketManagerData& trinkets) {
  // Converted to int so that the comparison with MaxTypes is between signed numbers.
  const int trinketCount = static_cast<int>(trinkets.Trinkets.size());
  for (std::size_t i = 0; i < chests.Chests.size(); ++i) {
    const Lootbox& chest = chests.Chests[i];
    // Together these checks keep 1 <= MinTypes <= MaxTypes <= TotalCount, with MaxTypes also no
    // higher than the trinket count. With six trinkets, 2, 4 and 10 pass. A TotalCount of 3 would
    // fail, because four different trinkets could not get one piece each. If there are no
    // trinkets, any chest is refused.
    if (chest.MinTypes < 1) Fail("ChestData", At("Chests", i, "MinTypes"), "a chest feeds at least 1 trinket");
    if (chest.MaxTypes < chest.MinTypes)
      Fail("ChestData", At("Chests", i, "MaxTypes"), "less than MinTypes (" + std::to_string(chest.MinTypes) + ")");
    if (chest.MaxTypes > trinketCount)
      Fail("ChestData", At("Chests", i, "MaxTypes"),
           std::to_string(chest.MaxTypes) + " is more than the " + std::to_string(trinketCount) + " trinkets");
    if (chest.TotalCount < chest.MaxTypes)
      Fail("ChestData", At("Chests", i, "TotalCount"),
           "too few pieces for " + std::to_string(chest.MaxTypes) + " trinkets");
  }
}

void GameDataValidator::ValidateTrinkets(const TrinketManagerData& trinkets) {
  for (std::size_t i = 0; i < trinkets.Trinkets.size(); ++i)
    RequireEnumValue<TrinketModifier>(trinkets.Trinkets[i].StatTypeID, "TrinketData", At("Trinkets", i, "StatTypeID"));
}

void GameDataValidator::ValidateSpecialAttacks(const SpecialAttackData& attacks, const ProgressionManagerData& dragons) {
  // Only the keys of this table matter here: they tell which attack types have a record.
  const auto table = DragonHelper::BuildSpecialAttackTable(attacks, GameDataReader::DisplayPath("SpecialAttackData"));
  for (std::size_t i = 0; i < dragons.Dragons.size(); ++i) {
    const auto type = EnumFromInt<AttackType>(dragons.Dragons[i].SpecialTypeID);
    // type is tested first because the second operand dereferences it.
    if (type && !table.count(*type))
      Fail("DragonData", At("Dragons", i, "SpecialTypeID"),
           "SpecialAttackData has no " + EnumToString(*type) + " attack");
  }
}

void GameDataValidator::ValidateHolidays(const HolidayManagerData& holidays) {
  for (std::size_t i = 0; i < holidays.HolidayEvents.size(); ++i) {
    const HolidayData& h = holidays.HolidayEvents[i];
    RequireEnumValue<Holiday>(h.TypeIndex, "HolidayEventsData", At("HolidayEvents", i, "TypeIndex"));
    // Day and month are tested as a pair, so a wrong month is also reported under StartDay; the
    // message shows both numbers. Start and end are not compared with each other, so 27 December
    // to 2 January passes.
    if (!IsDayOfEveryYear(h.StartDay, h.StartMonth))
      Fail("HolidayEventsData", At("HolidayEvents", i, "StartDay"),
           "day " + std::to_string(h.StartDay) + " of month " + std::to_string(h.StartMonth) +
               " is not a date of every year");
    if (!IsDayOfEveryYear(h.EndDay, h.EndMonth))
      Fail("HolidayEventsData", At("HolidayEvents", i, "EndDay"),
           "day " + std::to_string(h.EndDay) + " of month " + std::to_string(h.EndMonth) +
               " is not a date of every year");
  }
}

void GameDataValidator::ValidateProgression(const ProgressionData& progression) {
  const std::size_t elements = vorn::serialization::EnumCount<ElementType>();
  if (progression.typeIconsPlain.size() != elements)
    Fail("CreatureProgression", "typeIconsPlain", "expected one picture per element");
  if (progression.typeIconsMedal.size() != elements)
    Fail("CreatureProgression", "typeIconsMedal", "expected one picture per element");
  if (progression.elementColors.size() != elements)
    Fail("CreatureProgression", "elementColors", "expected one colour per element");
  // Goes through the enumeration rather than the dictionary, so that an element absent from the
  // dictionary is noticed.
  for (ElementType element : EnumValues<ElementType>()) {
    const auto it = progression.powerLevelDictionary.find(element);
    // The end() test must come first, since it->second may not be read for a missing element. An
    // element with an empty list fails in the same way.
    if (it == progression.powerLevelDictionary.end() || it->second.Progression.empty())
      Fail("CreatureProgression", "powerLevelProgressions", EnumToString(element) + " has no power levels");
    // All elements share one prefix list, so it must be as long as the longest progression: if one
    // element has four power levels and another six, six prefixes are needed. Extra prefixes are
    // accepted.
    if (it->second.Progression.size() > progression.powerLevelPrefixes.size())
      Fail("CreatureProgression", "powerLevelPrefixes",
           "expected a prefix for each of " + EnumToString(element) + "'s " +
               std::to_string(it->second.Progression.size()) + " power levels");
    // Level and identifier only convert into each other with two kinds or more.
    if (progression.GetNumberOfKinds(element) < 2)
      Fail("DragonData", "Dragons", EnumToString(element) + " needs at least 2 creature kinds");
  }
}

}  // namespace brimvale
