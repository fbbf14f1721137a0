/*
 * Reads the shipped data once and checks rules that span it: level counts, the chain of leagues,
 * tamer strength, trinkets, chests, upgrade costs, holidays and store items. The whole suite
 * shares one read result through data() and progression(), so the tests must leave it unchanged.
 * References between records are checked by collecting identifiers in a set or map and looking the
 * others up in it. ASSERT stands where a later step would fail or run on without the condition,
 * EXPECT where the test can go on and report more.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "core/data/game_data_reader.h"
#include "core/data/notification_data.h"

namespace brimvale {
namespace {

// The files the game ships, checked for what the game and the artists rely on beyond what
// start-up itself refuses.
class ShippedData : public ::testing::Test {
 protected:
  // The suite owns this result from here until TearDownTestSuite. The accessors below dereference
  // the pointer, so they may only be used between the two.
  static void SetUpTestSuite() { files = new GameDataReader::Result(GameDataReader::ReadAll()); }
  static void TearDownTestSuite() {
    delete files;
    files = nullptr;
  }
  static const GameData& data() { return files->data; }
  static const ProgressionData& progression() { return files->progression; }
  static inline GameDataReader::Result* files = nullptr;
};

// Nine power levels of five kinds: 37 levels an element, each power level with its name.
TEST_F(ShippedData, EveryElementHasFiveKindsOnNinePowerLevels) {
  for (ElementType element : EnumValues<ElementType>()) {
    EXPECT_EQ(progression().GetNumberOfKinds(element), 5) << EnumToString(element);
    EXPECT_EQ(progression().GetNumberOfPowerLevels(element), 9) << EnumToString(element);
    // 37 is 5 + 8 * 4: the first power level uses all five kinds, and each of the eight later ones
    // adds four.
    EXPECT_EQ(progression().GetNumberOfLevels(element), 37) << EnumToString(element);
    EXPECT_EQ(progression().powerLevelPrefixes.size(), 9u);
    // at() throws for an element without an entry, which fails the test. The third Water kind
    // after Water0, for example, must use the template "Dragons/Water3".
    const auto& kinds = progression().progressionDictionary.at(element);
    for (const auto& kind : kinds)
      EXPECT_EQ(kind.ModelTemplate, "Dragons/" + EnumToString(element) + std::to_string(kind.ID));
  }
  // One set serves all elements, so a name may not return under another element either.
  std::set<std::string> names;
  for (const auto& dragon : data().dragonData.Dragons) {
    EXPECT_TRUE(names.insert(dragon.Name).second) << dragon.Name << " is used twice";
    EXPECT_FALSE(dragon.Description.empty() || dragon.SpecialAttackName.empty()) << dragon.Name;
    EXPECT_GT(dragon.SpeedModifier, 0.0f) << dragon.Name;
  }
}

TEST_F(ShippedData, LeaguesOfNineTamersChainFromTheFirstToTheLast) {
  std::map<std::string, const LeagueData*> leagues;
  // The map points into the shared result, which outlives the test.
  for (const auto& league : data().storedLeagueData.Leagues) leagues[league.LeagueID] = &league;
  std::set<std::string> tamerIds;
  for (const auto& tamer : data().storedTamerData.Tamers) tamerIds.insert(tamer.ID);

  std::set<std::string> visited;
  // Follows NextLeagueID until it is empty. The two ASSERTs run before the step expression, so
  // at() finds its league, and a chain that loops back ends the test instead of running for ever.
  for (std::string id = data().storedLeagueData.FirstLeagueID; !id.empty(); id = leagues.at(id)->NextLeagueID) {
    ASSERT_TRUE(leagues.count(id)) << id;
    ASSERT_TRUE(visited.insert(id).second) << id << " comes round again";
    const LeagueData& league = *leagues.at(id);
    EXPECT_EQ(league.Tamers.size(), 9u) << id;
    EXPECT_GE(league.BackgroundID, 0) << id;
    EXPECT_LE(league.BackgroundID, 4) << id;
    for (const auto& tamer : league.Tamers) EXPECT_TRUE(tamerIds.count(tamer)) << tamer;
  }
  // A league that no NextLeagueID leads to is in the map but was not visited, which makes the
  // sizes differ.
  EXPECT_EQ(visited.size(), leagues.size()) << "every league is on the ladder";
  EXPECT_GE(visited.size(), 4u);
  EXPECT_LE(visited.size(), 5u);
}

TEST_F(ShippedData, TamersGrowStrongerAlongTheLadderAndStayWithinTheLevels) {
  std::map<std::string, const TamerData*> tamers;
  for (const auto& tamer : data().storedTamerData.Tamers) tamers[tamer.ID] = &tamer;
  // Starts below the lowest level, so a first tamer whose best dragon has level 0 passes. The
  // value is carried over from one league to the next, in the order the leagues are stored.
  int previousTop = -1;
  for (const auto& league : data().storedLeagueData.Leagues)
    for (const auto& id : league.Tamers) {
      const TamerData& tamer = *tamers.at(id);
      // max_element on an empty list returns end(), which must not be dereferenced, so the test
      // stops here.
      ASSERT_FALSE(tamer.DragonLevels.empty()) << id;
      EXPECT_EQ(tamer.DragonTypes.size(), tamer.DragonLevels.size()) << id;
      // Only the strongest dragon counts: levels 3, 7 and 5 give 7, and the next tamer needs at
      // least one dragon of level 7 or higher.
      const int top = *std::max_element(tamer.DragonLevels.begin(), tamer.DragonLevels.end());
      EXPECT_GE(top, previousTop) << id;
      // A level past the element's last would be lowered in silence: the line-up would not be
      // the one the data shows.
      for (std::size_t i = 0; i < tamer.DragonLevels.size() && i < tamer.DragonTypes.size(); ++i) {
        const auto element = EnumFromInt<ElementType>(tamer.DragonTypes[i]);
        ASSERT_TRUE(element) << id;
        // Levels start at 0, so an element with 37 levels ends at 36 and the comparison is strict.
        EXPECT_LT(tamer.DragonLevels[i], progression().GetNumberOfLevels(*element)) << id;
      }
      EXPECT_GT(tamer.Gold + tamer.Gems + tamer.Potions, 0.0) << id << " gives nothing";
      previousTop = top;
    }
}

TEST_F(ShippedData, EveryModifierHasATrinketNamedForItsIcon) {
  // Collects distinct modifiers, so two trinkets for the same one count once towards the 12
  // expected below.
  std::set<int> modifiers;
  for (const auto& trinket : data().storedTrinketManagerData.Trinkets) {
    const auto modifier = EnumFromInt<TrinketModifier>(trinket.StatTypeID);
    ASSERT_TRUE(modifier);
    EXPECT_EQ(trinket.IconID, EnumToString(*modifier));
    EXPECT_GT(trinket.BoostPerLevel, 0.0f);
    modifiers.insert(trinket.StatTypeID);
  }
  EXPECT_EQ(modifiers.size(), 12u);
}

TEST_F(ShippedData, ChestsUseTheAgreedModelsAndSoundsAndValidRanges) {
  const char* sizes[] = {"Small", "Medium", "Large"};
  const auto& chests = data().storedChestData.Chests;
  // Stops the test unless there are three chests, because the index also runs through sizes. The
  // order matters too: chest 0 must be "ChestSmall" with the clip "OpenChestSmall".
  ASSERT_EQ(chests.size(), 3u);
  for (std::size_t i = 0; i < chests.size(); ++i) {
    EXPECT_EQ(chests[i].BoxPrefabID, std::string("Chest") + sizes[i]);
    EXPECT_EQ(chests[i].OpenClipID, std::string("OpenChest") + sizes[i]);
    EXPECT_GE(chests[i].MinTypes, 1);
    EXPECT_LE(chests[i].MinTypes, chests[i].MaxTypes);
    // A chest may not ask for more types than there are trinkets.
    EXPECT_LE(chests[i].MaxTypes, static_cast<int>(data().storedTrinketManagerData.Trinkets.size()));
    if (i > 0) {
      EXPECT_GT(chests[i].TotalCount, chests[i - 1].TotalCount);
    }
  }
}

// Upgrade cost: SpawnLevel = CostBase2^(CostPowerMod2 + L) * CostScaling * CostBase^(CostPowerMod + L),
// the others CostBase^(CostPowerMod + L) * CostScaling.
double UpgradeCost(const UpgradeData& u, UpgradeType type, int level) {
  const auto power = [](float base, float exponent) {
    return std::pow(static_cast<double>(base), static_cast<double>(exponent));
  };
  // Level is added to the exponent: base 2, power modifier 3 and scaling 5 cost 2^4 * 5 = 80 at
  // level 1.
  const double cost = power(u.CostBase, u.CostPowerMod + static_cast<float>(level)) * u.CostScaling;
  if (type != UpgradeType::SpawnLevel) return cost;
  return power(u.CostBase2, u.CostPowerMod2 + static_cast<float>(level)) * cost;
}

TEST_F(ShippedData, EveryFirstUpgradeIsAffordableWithinAMinute) {
  // A level-0 creature every 10 s from the tenth second, each earning 10 gold a second
  // (merging two keeps their income), no starting gold.
  const auto goldAfter = [](double seconds) {
    double gold = 0.0;
    // At 60 seconds the creatures born at 10, 20, 30, 40 and 50 have earned for 50, 40, 30, 20 and
    // 10 seconds, which makes 1500 gold.
    for (double born = 10.0; born < seconds; born += 10.0) gold += 10.0 * (seconds - born);
    return gold;
  };
  const auto& upgrades = data().storedUpgradeManagerData.Upgrades;
  for (UpgradeType type : EnumValues<UpgradeType>()) {
    // The list is indexed by the number of the upgrade type, so its entries must stand in the
    // order of UpgradeType.
    const double first = UpgradeCost(upgrades[static_cast<int>(type)], type, 0);
    EXPECT_LT(first, goldAfter(60.0)) << EnumToString(type) << " costs " << first;
    // Later levels must keep costing more, or the curve stops mattering.
    EXPECT_GT(UpgradeCost(upgrades[static_cast<int>(type)], type, 5), 4 * first) << EnumToString(type);
  }
  // The spawn-rate upgrade can never bring the spawn delay of 10 s to zero.
  const UpgradeData& rate = upgrades[static_cast<int>(UpgradeType::SpawnRate)];
  // Checked at MaxLevel, the far end of the linear growth. The limit itself is excluded here,
  // while the value of DoubleSpawn below may reach 1 exactly.
  EXPECT_LT(rate.StartValue + rate.AmountPerLevel * rate.MaxLevel, 10.0f);
  const UpgradeData& twice = upgrades[static_cast<int>(UpgradeType::DoubleSpawn)];
  EXPECT_LE(twice.StartValue + twice.AmountPerLevel * twice.MaxLevel, 1.0f);
}

TEST_F(ShippedData, EveryHolidayHasItsDates) {
  std::set<int> holidays;
  // Dates are compared as month * 100 + day, so 24 December becomes 1224 and two different days
  // never share a number.
  for (const auto& h : data().holidayEventsData.HolidayEvents) {
    holidays.insert(h.TypeIndex);
    // A range may run over New Year, but one that starts where it ends never runs.
    EXPECT_NE(h.StartMonth * 100 + h.StartDay, h.EndMonth * 100 + h.EndDay);
  }
  EXPECT_EQ(holidays.size(), 3u);
}

TEST_F(ShippedData, StoreItemsAndNotificationsAreFilledIn) {
  std::set<std::string> ids;
  for (const auto& item : data().storedIAPStoreData.GemStoreItems) {
    EXPECT_TRUE(ids.insert(item.ID).second) << item.ID;
    EXPECT_NE(item.Label.find("{0}"), std::string::npos) << item.ID;
    EXPECT_GT(item.GemCost, 0) << item.ID;
  }
  EXPECT_GE(ids.size(), 5u);
  // Notifications are read separately, as they are not taken from the shared result.
  const auto notifications = GameDataReader::Read<NotificationData>("NotificationData");
  EXPECT_GE(notifications.Notifications.size(), 5u);
}

}  // namespace
}  // namespace brimvale
