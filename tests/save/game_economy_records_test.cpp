/*
 * Checks the save records for resources, upgrades, unlocked elements, idle time, return-to-game
 * time and bonuses at each stage a record goes through: its JSON text, the defaults for a new
 * player, building from and applying to a running game, the merge of local, remote and base
 * copies, and the import of older tagged text. Probes around the handlers let a test call one of
 * these steps alone on plain record values. Tests on the fixture fix the save clock, so times
 * taken while a record is built are known. The tests in the game start a whole GameRun and reach
 * its managers through static accessors, so a first run is ended before a second one starts and
 * only text, plain values or a kept directory pass between them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/serialization/serializer.h"
#include "core/timer.h"
#include "game_economy_records_support.h"
#include "game_record_probe.h"
#include "game_record_text.h"
#include "save/game/save_handler_bonus.h"
#include "save/game/save_handler_idle_time.h"
#include "save/game/save_handler_resources.h"
#include "save/game/save_handler_return_to_game.h"
#include "save/game/save_handler_upgrade_unlocked_types.h"
#include "save/game/save_handler_upgrades.h"
#include "save/legacy_text.h"
#include "save/save_clock.h"
#include "save/save_manager.h"
#include "support/test_world.h"

namespace {

using brimvale::BonusType;
using brimvale::ElementType;
using brimvale::OptionalBonusType;
using brimvale::Resource;
using brimvale::UpgradeType;
using brimvale::save::BonusInfo;
using brimvale::save::SaveDataBonus;
using brimvale::save::SaveDataResources;
using brimvale::save::SaveDataReturnToGame;
using brimvale::save::SaveDataUpgrades;
using brimvale::save::SaveDataUpgradeUnlockedTypes;
using save_tests::GameRun;
using save_tests::LegacyHandlerProbe;
using save_tests::LegacyTags;
using vorn::save::LegacyParseError;
using vorn::save::SaveDataIdleTime;
using vorn::serialization::Serializer;

using ResourcesProbe = LegacyHandlerProbe<brimvale::save::SaveHandlerResources>;
using UpgradesProbe = LegacyHandlerProbe<brimvale::save::SaveHandlerUpgrades>;
using UnlockedProbe = LegacyHandlerProbe<brimvale::save::SaveHandlerUpgradeUnlockedTypes>;
using ReturnProbe = LegacyHandlerProbe<brimvale::save::SaveHandlerReturnToGame>;
using BonusProbe = LegacyHandlerProbe<brimvale::save::SaveHandlerBonus>;
using IdleProbe = save_tests::HandlerProbe<vorn::save::SaveHandlerIdleTime>;

using save_tests::BuiltAt;
constexpr platform::LocalDateTime kBuiltAt = save_tests::kRecordBuiltAt;
// The opening part of a record's text without its closing brace; a test appends a comma, the
// record's own members and the brace to get the full text.
const std::string& kEnvelope = save_tests::kFreshEnvelope;

// Gives a fixed save clock and a world that is not booted, which is enough for tests on records,
// defaults, merges and imports because they touch no manager.
class EconomyRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The source reads the member on each call and keeps no copy, so a test that assigns builtAt
    // changes the time of records built afterwards.
    vorn::save::SaveClock::SetSource([this] { return builtAt; });
  }

  // Declared before world, so it is destroyed after it and a clock read during the world's
  // teardown still finds a live member.
  platform::LocalDateTime builtAt = kBuiltAt;
  testing_support::TestWorld world;
};

// ---- stored form ----

TEST_F(EconomyRecordsTest, EachRecordIsWrittenWithItsMemberNamesInOrderAndEnumsByName) {
  // text is a function and not a ready string, so each record is built and written inside the
  // loop, beside the expectation that names it.
  struct Case {
    const char* record;
    std::function<std::string()> text;
    std::string members;
  };
  const Case cases[] = {
      {"resources",
       [] {
         SaveDataResources data;
         data.gold = 1234.5;
         // A whole value in a floating-point member is written with a decimal, 3 as 3.0, while an
         // integer such as level is written plainly.
         data.gems = 3;
         return Serializer::Serialize(data);
       },
       "\"gold\":1234.5,\"gems\":3.0"},
      {"upgrades",
       [] {
         SaveDataUpgrades data;
         // Filled against the expected order: Fire comes before Grass here and DoubleSpawn before
         // SpawnLevel, yet the text must list them by enum number, Grass 0 before Fire 2 and
         // SpawnLevel 0 before DoubleSpawn 2.
         data.elementUpgrades[ElementType::Fire][UpgradeType::DoubleSpawn].level = 1;
         data.elementUpgrades[ElementType::Fire][UpgradeType::SpawnLevel].level = 3;
         data.elementUpgrades[ElementType::Grass][UpgradeType::SpawnRate].level = 2;
         return Serializer::Serialize(data);
       },
       "\"elementUpgrades\":{\"Grass\":{\"SpawnRate\":{\"level\":2}},"
       "\"Fire\":{\"SpawnLevel\":{\"level\":3},\"DoubleSpawn\":{\"level\":1}}}"},
      {"unlocked elements",
       [] {
         SaveDataUpgradeUnlockedTypes data;
         // A list keeps the order it was given, unlike the upgrade lookup: Fire stays in front
         // although Grass has the lower number.
         data.elementTypes = {ElementType::Fire, ElementType::Grass};
         return Serializer::Serialize(data);
       },
       "\"elementTypes\":[\"Fire\",\"Grass\"]"},
      {"idle time",
       [] {
         SaveDataIdleTime data;
         data._serializableDateTime = vorn::save::SerializableDateTime({2024, 1, 2, 3, 4, 5});
         return Serializer::Serialize(data);
       },
       "\"_serializableDateTime\":{\"year\":2024,\"month\":1,\"day\":2,\"hour\":3,\"minute\":4,\"second\":5}"},
      {"return to game",
       [] {
         SaveDataReturnToGame data;
         data._storedTime = 250;
         return Serializer::Serialize(data);
       },
       "\"_storedTime\":250.0"},
      {"bonus",
       [] {
         SaveDataBonus data;
         // 12.5 and 30 have exact float forms, so the expected text needs no rounding digits.
         data._bonusInfo = {1, 12.5f, true};
         data._extraBonusInfos = {{0, 30.0f, false}, {1, 0.0f, false}};
         return Serializer::Serialize(data);
       },
       "\"_bonusInfo\":{\"_bonusId\":1,\"_time\":12.5,\"_adWatched\":true},"
       "\"_extraBonusInfos\":[{\"_bonusId\":0,\"_time\":30.0,\"_adWatched\":false},"
       "{\"_bonusId\":1,\"_time\":0.0,\"_adWatched\":false}]"},
  };
  // Comparing the whole text makes a renamed, moved or added member fail, which a search for
  // single members would let through.
  for (const auto& c : cases) EXPECT_EQ(c.text(), kEnvelope + "," + c.members + "}") << c.record;
}

// Reads an empty object as T and writes it out again, so two records can be compared as text and
// the record types need no equality operator.
template <class T>
std::string TextOfEmptyObjectRead() {
  return Serializer::Serialize(Serializer::Deserialize<T>("{}"));
}

// A member that a stored text lacks has to fall back to its initial value. The empty object is the
// extreme case, where that holds for the whole record at once.
TEST_F(EconomyRecordsTest, ATextWithoutMembersReadsAsTheDefaultConstruction) {
  struct Case {
    const char* record;
    std::string read;
    std::string constructed;
  };
  // Both columns are made under the same fixed clock. With a running clock, a time taken during
  // construction could differ between the two texts.
  const Case cases[] = {
      {"resources", TextOfEmptyObjectRead<SaveDataResources>(), Serializer::Serialize(SaveDataResources{})},
      {"upgrades", TextOfEmptyObjectRead<SaveDataUpgrades>(), Serializer::Serialize(SaveDataUpgrades{})},
      {"unlocked elements", TextOfEmptyObjectRead<SaveDataUpgradeUnlockedTypes>(),
       Serializer::Serialize(SaveDataUpgradeUnlockedTypes{})},
      {"idle time", TextOfEmptyObjectRead<SaveDataIdleTime>(), Serializer::Serialize(SaveDataIdleTime{})},
      {"return to game", TextOfEmptyObjectRead<SaveDataReturnToGame>(), Serializer::Serialize(SaveDataReturnToGame{})},
      {"bonus", TextOfEmptyObjectRead<SaveDataBonus>(), Serializer::Serialize(SaveDataBonus{})},
  };
  for (const auto& c : cases) EXPECT_EQ(c.read, c.constructed) << c.record;

  // The bracketed defaults themselves.
  const auto bonus = Serializer::Deserialize<SaveDataBonus>("{\"_extraBonusInfos\":[{}]}");
  // The absent _bonusInfo and the empty extra entry both give id 0, which is a real bonus id. A
  // record that should hold no boost therefore has to set NoBoost itself, as a later test does.
  EXPECT_EQ(bonus._bonusInfo._bonusId, 0);
  EXPECT_EQ(bonus._bonusInfo._time, 0.0f);
  EXPECT_FALSE(bonus._bonusInfo._adWatched);
  ASSERT_EQ(bonus._extraBonusInfos.size(), 1u);
  EXPECT_EQ(bonus._extraBonusInfos[0]._bonusId, 0);
  // One member being present does not stop the others from taking their defaults: gold is read as
  // 7 and gems still starts at 0.
  EXPECT_EQ(Serializer::Deserialize<SaveDataResources>("{\"gold\":7.0}").gems, 0.0);
  // The default idle time is the clock's time at construction, not a zero date, so it shows the
  // fixed year.
  EXPECT_EQ(Serializer::Deserialize<SaveDataIdleTime>("{}")._serializableDateTime.year, kBuiltAt.year);
}

// ---- new player ----

TEST_F(EconomyRecordsTest, OnlyTheResourcesHaveADefaultAndItIs300GoldAndNoGems) {
  ResourcesProbe resources;
  const auto defaults = resources.DefaultData();
  // ASSERT and not EXPECT, because the next lines dereference the optional and must not run when
  // it is empty.
  ASSERT_TRUE(defaults.has_value());
  EXPECT_EQ(defaults->gold, 300.0);
  EXPECT_EQ(defaults->gems, 0.0);

  // These handlers offer no record at all, an empty optional, which is different from a record
  // filled with zeros.
  EXPECT_FALSE(UpgradesProbe().DefaultData().has_value());
  EXPECT_FALSE(UnlockedProbe().DefaultData().has_value());
  EXPECT_FALSE(IdleProbe().DefaultData().has_value());
  EXPECT_FALSE(ReturnProbe().DefaultData().has_value());
  EXPECT_FALSE(BonusProbe().DefaultData().has_value());
}

// ---- from the game and back ----

using LevelTable = std::map<ElementType, std::map<UpgradeType, int>>;

// Reads every pair of element and type, including those a test never set, so comparing two tables
// also reveals an upgrade that changed by mistake.
LevelTable LevelsOf(brimvale::UpgradeManager& upgrades) {
  LevelTable levels;
  for (ElementType element : brimvale::EnumValues<ElementType>())
    for (UpgradeType type : brimvale::EnumValues<UpgradeType>())
      levels[element][type] = upgrades.GetUpgrade(element, type).Level();
  return levels;
}

// The handlers of the records that belong to economy managers, found in the active scene.
struct EconomyProbes {
  // One text per record, so nothing but strings passes from one game to the next and no pointer
  // into the first scene can be carried over.
  struct Texts {
    std::string resources, upgrades, unlocked, returnToGame, bonus;
  };

  // Attaches at construction, so the scene the probes should look at has to be loaded and active
  // before a set is created.
  EconomyProbes() {
    resources.AttachToActiveScene();
    upgrades.AttachToActiveScene();
    unlocked.AttachToActiveScene();
    returnToGame.AttachToActiveScene();
    bonus.AttachToActiveScene();
  }
  // The initializers must follow the member order of Texts. All five are strings, so a swapped
  // pair would still compile and show up only when the texts are applied.
  Texts BuildAll() {
    return {Serializer::Serialize(resources.GetSaveDataFromGameState()),
            Serializer::Serialize(upgrades.GetSaveDataFromGameState()),
            Serializer::Serialize(unlocked.GetSaveDataFromGameState()),
            Serializer::Serialize(returnToGame.GetSaveDataFromGameState()),
            Serializer::Serialize(bonus.GetSaveDataFromGameState())};
  }
  // In the order the save manager applies them.
  void ApplyAll(const Texts& texts) {
    // Each text is parsed back into its record type first, so a trip from game to game covers the
    // reader as well as the writer.
    resources.ApplyDataToGameState(Serializer::Deserialize<SaveDataResources>(texts.resources));
    upgrades.ApplyDataToGameState(Serializer::Deserialize<SaveDataUpgrades>(texts.upgrades));
    unlocked.ApplyDataToGameState(Serializer::Deserialize<SaveDataUpgradeUnlockedTypes>(texts.unlocked));
    returnToGame.ApplyDataToGameState(Serializer::Deserialize<SaveDataReturnToGame>(texts.returnToGame));
    bonus.ApplyDataToGameState(Serializer::Deserialize<SaveDataBonus>(texts.bonus));
  }

  ResourcesProbe resources;
  UpgradesProbe upgrades;
  UnlockedProbe unlocked;
  ReturnProbe returnToGame;
  BonusProbe bonus;
};

// Each extra boost has a timer of its own, apart from the one BonusTimer of the main bonus. The
// reference belongs to the running game and must not be kept past its end.
brimvale::Timer& BoostTimer(OptionalBonusType type) { return *GameRun::Bonuses().BoostTimerLookup.at(type); }

// Gives the first game values that differ from a new player's, builds all five records, ends that
// game and applies the texts to a second one. The clock is the one object both games share.
TEST(EconomyRecordsInTheGame, RecordsBuiltFromOneGameGiveAFreshGameTheSameState) {
  save_tests::DeviceClock clock;
  EconomyProbes::Texts texts;
  LevelTable levels;
  {
    GameRun run(clock);
    GameRun::Resources().SetResource(Resource::Gold, 4321.5);
    GameRun::Resources().SetResource(Resource::Gems, 17);
    auto& upgrades = GameRun::Upgrades();
    // Fire is unlocked before Water although Water has the lower number, so the later check of
    // UnlockedTypes also shows that the order of unlocking survives.
    upgrades.UnlockElement(ElementType::Fire, true);
    upgrades.UnlockElement(ElementType::Water, true);
    upgrades.SetUpgradeLevel(ElementType::Fire, UpgradeType::SpawnLevel, 2);
    upgrades.SetUpgradeLevel(ElementType::Fire, UpgradeType::DoubleSpawn, 1);
    upgrades.SetUpgradeLevel(ElementType::Water, UpgradeType::SpawnRate, 3);
    // Taken while the first game is alive, since the upgrade manager is gone once the scope
    // closes.
    levels = LevelsOf(upgrades);
    GameRun::ReturnToGame().SetStoredTime(95);
    auto& bonuses = GameRun::Bonuses();
    bonuses.ClaimBonus(BonusType::SpawnLevel, false);  // the smaller values
    // The progress values 5.5, 12.25 and 3 are exact in binary, so they can be compared for
    // equality after their trip through text.
    bonuses.BonusTimer()->SetProgress(5.5f);
    bonuses.ActivateExtraBoost(OptionalBonusType::GenerationMultiplier);
    BoostTimer(OptionalBonusType::GenerationMultiplier).SetProgress(12.25f);
    bonuses.ActivateExtraBoost(OptionalBonusType::Automerge);
    BoostTimer(OptionalBonusType::Automerge).SetProgress(3.0f);
    BoostTimer(OptionalBonusType::Automerge).ForceStop();  // this one is over

    EconomyProbes probes;
    texts = probes.BuildAll();
  }

  // Created only after the first run's scope has closed, so the static accessors now refer to this
  // game.
  GameRun fresh(clock);
  EconomyProbes probes;
  probes.ApplyAll(texts);

  EXPECT_EQ(GameRun::Resources().GetAmount(Resource::Gold), 4321.5);
  EXPECT_EQ(GameRun::Resources().GetAmount(Resource::Gems), 17.0);
  EXPECT_EQ(LevelsOf(GameRun::Upgrades()), levels);
  EXPECT_EQ(GameRun::Upgrades().UnlockedTypes, (std::vector<ElementType>{ElementType::Fire, ElementType::Water}));
  EXPECT_EQ(GameRun::ReturnToGame().StoredTime(), 95.0);

  auto& bonuses = GameRun::Bonuses();
  EXPECT_EQ(bonuses.ActiveBonusType, BonusType::SpawnLevel);
  EXPECT_FALSE(bonuses.AdWatched());  // still the smaller claim
  EXPECT_EQ(bonuses.BonusTimer()->GetProgress(), 5.5f);
  EXPECT_TRUE(BoostTimer(OptionalBonusType::GenerationMultiplier).running);
  EXPECT_EQ(BoostTimer(OptionalBonusType::GenerationMultiplier).GetProgress(), 12.25f);
  EXPECT_FALSE(BoostTimer(OptionalBonusType::Automerge).running);  // a finished boost does not come back
  // Two boosts were started and one was stopped before the records were built, so exactly one may
  // be counted here.
  EXPECT_EQ(bonuses.activeBoostCount, 1);
}

TEST(EconomyRecordsInTheGame, WithNoBoostRunningTheBonusRecordRestoresNone) {
  save_tests::DeviceClock clock;
  std::string bonusText;
  {
    GameRun run(clock);
    BonusProbe bonus;
    bonus.AttachToActiveScene();
    const SaveDataBonus built = bonus.GetSaveDataFromGameState();
    EXPECT_EQ(built._bonusInfo._bonusId, SaveDataBonus::NoBoost);
    // The record lists both extra boosts even when none runs: entry i carries id i and time 0. The
    // ids are valid ones, so applying has to take a time of 0 as not running. The size is asserted
    // because the loop indexes the entries.
    ASSERT_EQ(built._extraBonusInfos.size(), 2u);
    for (std::size_t i = 0; i < built._extraBonusInfos.size(); ++i) {
      EXPECT_EQ(built._extraBonusInfos[i]._bonusId, static_cast<int>(i));
      EXPECT_EQ(built._extraBonusInfos[i]._time, 0.0f);
      EXPECT_FALSE(built._extraBonusInfos[i]._adWatched);
    }
    bonusText = Serializer::Serialize(built);
  }
  GameRun fresh(clock);
  BonusProbe bonus;
  bonus.AttachToActiveScene();
  bonus.ApplyDataToGameState(Serializer::Deserialize<SaveDataBonus>(bonusText));
  EXPECT_FALSE(GameRun::Bonuses().ActiveBonusType.has_value());
  EXPECT_EQ(GameRun::Bonuses().activeBoostCount, 0);
  for (OptionalBonusType type : brimvale::EnumValues<OptionalBonusType>()) EXPECT_FALSE(BoostTimer(type).running);

  // Ids no extra boost has, as an old file may give them, start nothing either.
  SaveDataBonus unknownIds;
  // Keeps the main bonus out of the check, since the default id 0 would name a real one.
  unknownIds._bonusInfo._bonusId = SaveDataBonus::NoBoost;
  // Both entries have a time of 5, so time cannot rule them out; the ids alone must keep them from
  // starting.
  unknownIds._extraBonusInfos = {{SaveDataBonus::NoBoost, 5.0f, false}, {7, 5.0f, false}};
  bonus.ApplyDataToGameState(unknownIds);
  EXPECT_EQ(GameRun::Bonuses().activeBoostCount, 0);
}

TEST(EconomyRecordsInTheGame, HandlersCanReadOnlyWhileTheirManagersAreInTheScene) {
  testing_support::TestWorld world;
  // The scene holds one unrelated object, so the probes attach to a real active scene and still
  // find none of their managers.
  world.RegisterScene(0, "Empty", [](engine::Scene&) { engine::CreateGameObject("Nothing"); });
  world.LoadScene(0);
  EconomyProbes probes;
  IdleProbe idle;
  idle.AttachToActiveScene();
  EXPECT_FALSE(probes.resources.CanCurrentlyReadGameState());
  EXPECT_FALSE(probes.upgrades.CanCurrentlyReadGameState());
  EXPECT_FALSE(probes.unlocked.CanCurrentlyReadGameState());
  EXPECT_FALSE(probes.returnToGame.CanCurrentlyReadGameState());
  EXPECT_FALSE(probes.bonus.CanCurrentlyReadGameState());
  EXPECT_TRUE(idle.CanCurrentlyReadGameState());  // the clock is always there
}

// ---- merges ----

TEST_F(EconomyRecordsTest, ResourcesAddWhatEachDeviceEarnedSinceThisOneLastSubmitted) {
  // The merged value is local plus remote minus base, but at least 0. 500 + 800 - 300 gives 1000:
  // the device's 200 and the remote 500 are added to the 300 both started from. 10 + 20 - 50 would
  // be -20 and becomes 0.
  struct Case {
    double local, remote, base, merged;
  };
  const Case cases[] = {
      {500, 800, 300, 1000},  // both earned
      {120, 150, 100, 170},
      {300, 300, 300, 300},   // nothing changed
      {10, 20, 50, 0},        // both spent more than there was: never negative
      {0, 0, 0, 0},
  };
  ResourcesProbe probe;
  for (const auto& c : cases) {
    SaveDataResources local, remote, base;
    local.gold = c.local;
    remote.gold = c.remote;
    base.gold = c.base;
    // Gems run through the same rows at a tenth, such as 50 + 80 - 30 = 100, so a merge that mixes
    // up the two currencies or handles gold alone fails.
    local.gems = c.local / 10;
    remote.gems = c.remote / 10;
    base.gems = c.base / 10;
    const auto merged = probe.Merge(local, remote, base);
    EXPECT_DOUBLE_EQ(merged.gold, c.merged) << c.local << " " << c.remote << " " << c.base;
    EXPECT_DOUBLE_EQ(merged.gems, c.merged / 10) << c.local << " " << c.remote << " " << c.base;
  }
}

TEST_F(EconomyRecordsTest, UpgradesKeepTheHigherLevelOfEachUpgradeAndEveryElementOfEitherCopy) {
  using Levels = std::map<ElementType, std::map<UpgradeType, int>>;
  // Creates only the pairs a row names, so a pair left out of the table is absent from the record
  // and does not appear as level 0. An element given without types would leave no entry either.
  auto record = [](const Levels& levels) {
    SaveDataUpgrades data;
    for (const auto& [element, types] : levels)
      for (const auto& [type, level] : types) data.elementUpgrades[element][type].level = level;
    return data;
  };
  struct Case {
    const char* name;
    Levels local, remote, merged;
  };
  const Case cases[] = {
      {"an element only the remote copy has is added",
       {{ElementType::Fire, {{UpgradeType::SpawnLevel, 2}}}},
       {{ElementType::Water, {{UpgradeType::SpawnRate, 4}}}},
       {{ElementType::Fire, {{UpgradeType::SpawnLevel, 2}}}, {ElementType::Water, {{UpgradeType::SpawnRate, 4}}}}},
      {"an element only the local copy has stays",
       {{ElementType::Grass, {{UpgradeType::DoubleSpawn, 1}}}},
       {},
       {{ElementType::Grass, {{UpgradeType::DoubleSpawn, 1}}}}},
      {"in an element of both the higher level of each type wins, from either side",
       {{ElementType::Fire, {{UpgradeType::SpawnLevel, 5}, {UpgradeType::SpawnRate, 1}, {UpgradeType::DoubleSpawn, 2}}}},
       {{ElementType::Fire, {{UpgradeType::SpawnLevel, 3}, {UpgradeType::SpawnRate, 4}, {UpgradeType::DoubleSpawn, 2}}}},
       {{ElementType::Fire, {{UpgradeType::SpawnLevel, 5}, {UpgradeType::SpawnRate, 4}, {UpgradeType::DoubleSpawn, 2}}}}},
      {"a type only the remote copy has in a shared element is added",
       {{ElementType::Wind, {{UpgradeType::SpawnLevel, 1}}}},
       {{ElementType::Wind, {{UpgradeType::SpawnRate, 2}}}},
       {{ElementType::Wind, {{UpgradeType::SpawnLevel, 1}, {UpgradeType::SpawnRate, 2}}}}},
  };
  UpgradesProbe probe;
  for (const auto& c : cases) {
    // The base plays no part: levels are not counters.
    const auto merged = probe.Merge(record(c.local), record(c.remote), record({}));
    // Comparing text covers which elements and types exist as well as their levels: an extra entry
    // at level 0 would make the two sides differ.
    EXPECT_EQ(Serializer::Serialize(vorn::save::OwnMembersOf(merged)),
              Serializer::Serialize(vorn::save::OwnMembersOf(record(c.merged))))
        << c.name;
  }
}

TEST_F(EconomyRecordsTest, UnlockedElementsTakeTheLongerListAndTheLocalOneOnATie) {
  using List = std::vector<ElementType>;
  // The longer list is taken whole and the lists are not joined: two against otherTwo keeps Fire
  // and Grass, not all four elements. three has Water in front, so a result that merely appended
  // the new element would differ in order.
  const List two{ElementType::Fire, ElementType::Grass};
  const List otherTwo{ElementType::Water, ElementType::Wind};
  const List three{ElementType::Water, ElementType::Fire, ElementType::Grass};
  struct Case {
    const char* name;
    List local, remote, merged;
  };
  const Case cases[] = {
      {"2 and 2 keep the local list", two, otherTwo, two},
      {"2 and 3 give the remote list", two, three, three},
      {"3 and 2 keep the local list", three, two, three},
      {"none and 2 give the remote list", {}, otherTwo, otherTwo},
  };
  UnlockedProbe probe;
  for (const auto& c : cases) {
    SaveDataUpgradeUnlockedTypes local, remote, base;
    local.elementTypes = c.local;
    remote.elementTypes = c.remote;
    // At three elements the base is at least as long as either copy in each row, so a merge that
    // counted it would show up.
    base.elementTypes = three;  // never chosen
    EXPECT_EQ(probe.Merge(local, remote, base).elementTypes, c.merged) << c.name;
  }
}

TEST_F(EconomyRecordsTest, IdleTimeAndStoredTimeKeepTheLocalCopy) {
  ReturnProbe returnToGame;
  SaveDataReturnToGame local, remote, base;
  // The local copy has the smaller stored time, 40 against 900, and is given an old build time, so
  // neither the larger value nor the newest record may decide.
  local._storedTime = 40;
  remote._storedTime = 900;
  base._storedTime = 10;
  EXPECT_EQ(returnToGame.Merge(BuiltAt(local, {2020, 1, 1, 0, 0, 0}), remote, base)._storedTime, 40.0);

  IdleProbe idle;
  SaveDataIdleTime localIdle, remoteIdle, baseIdle;
  // Local lies a year before remote, so a merge that took the later date would give 2023.
  localIdle._serializableDateTime = vorn::save::SerializableDateTime({2022, 6, 1, 8, 0, 0});
  remoteIdle._serializableDateTime = vorn::save::SerializableDateTime({2023, 6, 1, 8, 0, 0});
  const auto merged = idle.Merge(localIdle, remoteIdle, baseIdle);
  EXPECT_EQ(merged._serializableDateTime.year, 2022);
}

TEST_F(EconomyRecordsTest, BonusTakesTheMostRecentlyBuiltCopyAndTheEarliestOnATie) {
  // The two times differ by one second, so the comparison has to reach down to the last field.
  const platform::LocalDateTime early{2024, 5, 1, 10, 0, 0};
  const platform::LocalDateTime late{2024, 5, 1, 10, 0, 1};
  struct Case {
    const char* name;
    platform::LocalDateTime local, remote, base;
    // The id tells which copy won: 0 for local, 1 for remote, 2 for base. When build times are
    // equal, the first in that order wins.
    int mergedId;
  };
  const Case cases[] = {
      {"local built last", late, early, early, 0},
      {"remote built last", early, late, early, 1},
      {"base built last", early, early, late, 2},
      {"local and remote at the same second", late, late, early, 0},
      {"remote and base at the same second", early, late, late, 1},
  };
  BonusProbe probe;
  for (const auto& c : cases) {
    SaveDataBonus local, remote, base;
    local._bonusInfo._bonusId = 0;
    remote._bonusInfo._bonusId = 1;
    base._bonusInfo._bonusId = 2;
    const auto merged = probe.Merge(BuiltAt(local, c.local), BuiltAt(remote, c.remote), BuiltAt(base, c.base));
    EXPECT_EQ(merged._bonusInfo._bonusId, c.mergedId) << c.name;
  }
}

// ---- legacy import ----

TEST_F(EconomyRecordsTest, LegacyResourcesAreGoldThenGems) {
  struct Case {
    std::string text;
    double gold, gems;
  };
  // Spaces around a part and exponents are accepted, so \" 1.5E+20 , 7 \" gives 1.5e20 gold and 7
  // gems.
  const Case cases[] = {{"500,3", 500, 3}, {"1234.5,0", 1234.5, 0}, {" 1.5E+20 , 7 ", 1.5e20, 7}, {"0,0", 0, 0}};
  ResourcesProbe probe;
  for (const auto& c : cases) {
    const auto data = probe.GetDataFromLegacyLoad(LegacyTags({{"resources", c.text}}));
    EXPECT_EQ(data.gold, c.gold) << c.text;
    EXPECT_EQ(data.gems, c.gems) << c.text;
  }
  // The handler has to announce the same tag name that its import reads.
  EXPECT_EQ(probe.LegacySaveDataKeys().Keys, std::vector<std::string>{"resources"});
}

TEST_F(EconomyRecordsTest, LegacyUpgradesAreOneLinePerElementOfTypeAndLevelPairs) {
  using Levels = std::map<ElementType, std::map<UpgradeType, int>>;
  // A line is the element's number, a colon, then type$level pairs joined by commas. \"0:0$3,1$2\"
  // is element 0, Grass, with type 0, SpawnLevel, at 3 and type 1, SpawnRate, at 2. A line break
  // at the end adds no element, and an empty text gives an empty record.
  struct Case {
    std::string text;
    Levels levels;
  };
  const Case cases[] = {
      {"0:0$3,1$2", {{ElementType::Grass, {{UpgradeType::SpawnLevel, 3}, {UpgradeType::SpawnRate, 2}}}}},
      {"2:2$1\n3:0$4,1$0,2$2\n",
       {{ElementType::Fire, {{UpgradeType::DoubleSpawn, 1}}},
        {ElementType::Wind, {{UpgradeType::SpawnLevel, 4}, {UpgradeType::SpawnRate, 0}, {UpgradeType::DoubleSpawn, 2}}}}},
      {"1:", {{ElementType::Water, {}}}},
      {"", {}},
  };
  UpgradesProbe probe;
  for (const auto& c : cases) {
    const auto data = probe.GetDataFromLegacyLoad(LegacyTags({{"upgradeData", c.text}}));
    Levels levels;
    for (const auto& [element, lookup] : data.elementUpgrades) {
      // The bare index creates the element's entry, so an element without upgrades, as \"1:\"
      // gives, still takes part in the comparison.
      levels[element];
      for (const auto& [type, upgrade] : lookup) levels[element][type] = upgrade.level;
    }
    EXPECT_EQ(levels, c.levels) << c.text;
  }
}

TEST_F(EconomyRecordsTest, LegacyUnlockedElementsAreElementNumbersInUnlockOrder) {
  using List = std::vector<ElementType>;
  struct Case {
    std::string text;
    List elements;
  };
  // The numbers keep the order of the text and are not sorted: \"0,2,1\" gives Grass, Fire, Water.
  // An empty text means nothing was unlocked and is no error.
  const Case cases[] = {
      {"2", {ElementType::Fire}},
      {"0,2,1", {ElementType::Grass, ElementType::Fire, ElementType::Water}},
      {"", {}},
  };
  UnlockedProbe probe;
  for (const auto& c : cases)
    EXPECT_EQ(probe.GetDataFromLegacyLoad(LegacyTags({{"elementData", c.text}})).elementTypes, c.elements) << c.text;
}

TEST_F(EconomyRecordsTest, LegacyStoredTimeIsOneNumberAndZeroWithoutTheTag) {
  ReturnProbe probe;
  EXPECT_EQ(probe.GetDataFromLegacyLoad(LegacyTags({{"storedTime", "123.5"}}))._storedTime, 123.5);
  // The file has a different tag, so the absent one gives 0. A tag that is there but holds no
  // number throws instead, as a later test shows.
  EXPECT_EQ(probe.GetDataFromLegacyLoad(LegacyTags({{"other", "1"}}))._storedTime, 0.0);
}

TEST_F(EconomyRecordsTest, LegacyBonusReadsTheRunningBoostOnlyForARealIdAndExtrasLeniently) {
  // BonusData is id, time and flag. The id is looked at first: -1 or one that does not parse gives
  // id -1, time 0 and false, and the rest is ignored. ExtraBoostsData holds id and time entries
  // joined by bars; there a bad id becomes -1 and a bad time 0, while the entry itself stays.
  struct Case {
    const char* name;
    std::vector<save_tests::LegacyTag> tags;
    BonusInfo bonus;
    std::vector<BonusInfo> extras;
  };
  const Case cases[] = {
      {"no boost ignores the rest", {{"BonusData", "-1,55,True"}}, {-1, 0.0f, false}, {}},
      {"a running boost", {{"BonusData", "1,12.5,True"}}, {1, 12.5f, true}, {}},
      {"claimed with the smaller values", {{"BonusData", "0,3,False"}}, {0, 3.0f, false}, {}},
      {"an id that does not parse", {{"BonusData", "x,3,True"}}, {-1, 0.0f, false}, {}},
      {"no tags at all", {}, {-1, 0.0f, false}, {}},
      {"extras only", {{"ExtraBoostsData", "0,30|1,4.5"}}, {-1, 0.0f, false}, {{0, 30.0f, false}, {1, 4.5f, false}}},
      {"empty extra entries are dropped", {{"ExtraBoostsData", "|1,2||"}}, {-1, 0.0f, false}, {{1, 2.0f, false}}},
      {"extra parts that do not parse", {{"ExtraBoostsData", "x,5|1,abc"}}, {-1, 0.0f, false},
       {{-1, 5.0f, false}, {1, 0.0f, false}}},
  };
  BonusProbe probe;
  auto same = [](const BonusInfo& a, const BonusInfo& b) {
    return a._bonusId == b._bonusId && a._time == b._time && a._adWatched == b._adWatched;
  };
  for (const auto& c : cases) {
    // The file is written out by hand, a header line and then tag, type and value parted by tabs,
    // so the row without tags still gives a file with its header.
    std::string text = std::string(platform::LegacySaveFile::Header) + "\n";
    for (const auto& tag : c.tags) text += tag.tag + "\tstring\t" + tag.value + "\n";
    const auto data = probe.GetDataFromLegacyLoad(vorn::save::LoadDataWrapper(platform::LegacySaveFile::Parse(text)));
    EXPECT_TRUE(same(data._bonusInfo, c.bonus)) << c.name;
    // The size is asserted because the loop below indexes the imported entries by the expected
    // count and would run past a shorter list.
    ASSERT_EQ(data._extraBonusInfos.size(), c.extras.size()) << c.name;
    for (std::size_t i = 0; i < c.extras.size(); ++i) EXPECT_TRUE(same(data._extraBonusInfos[i], c.extras[i])) << c.name;
  }
  EXPECT_EQ(probe.LegacySaveDataKeys().Keys, (std::vector<std::string>{"BonusData", "ExtraBoostsData"}));
}

TEST_F(EconomyRecordsTest, MalformedLegacyTextsThrowAParseError) {
  struct Case {
    const char* name;
    std::function<void()> import;
  };
  // Each helper returns a call to be made later, so the exception arises inside EXPECT_THROW and
  // not while the table is built. The text is captured by value because the parameter is gone by
  // then.
  auto resources = [](std::string text) {
    return [text] { ResourcesProbe().GetDataFromLegacyLoad(LegacyTags({{"resources", text}})); };
  };
  auto upgrades = [](std::string text) {
    return [text] { UpgradesProbe().GetDataFromLegacyLoad(LegacyTags({{"upgradeData", text}})); };
  };
  auto unlocked = [](std::string text) {
    return [text] { UnlockedProbe().GetDataFromLegacyLoad(LegacyTags({{"elementData", text}})); };
  };
  auto bonus = [](std::string tag, std::string text) {
    return [tag, text] { BonusProbe().GetDataFromLegacyLoad(LegacyTags({{tag, text}})); };
  };
  // Shows where leniency ends. An extra boost with an unreadable part is kept, but one with too
  // few or too many parts throws; an empty resources text throws, although empty upgrade and
  // element texts are accepted.
  const Case cases[] = {
      {"resources with one number", resources("500")},
      {"resources with three numbers", resources("1,2,3")},
      {"resources that are not numbers", resources("abc,1")},
      {"empty resources", resources("")},
      {"an upgrade line without its element", upgrades("0$3,1$2")},
      {"an upgrade entry without a level", upgrades("0:0$")},
      {"an upgrade level that is not a number", upgrades("0:0$x")},
      {"an upgrade entry with the wrong separator", upgrades("0:0-3")},
      {"an element no element has", upgrades("7:0$1")},
      {"an upgrade type no type has", upgrades("0:5$1")},
      {"an unlocked element that is not a number", unlocked("0,x")},
      {"an unlocked element no element has", unlocked("9")},
      {"stored time that is not a number", [] { ReturnProbe().GetDataFromLegacyLoad(LegacyTags({{"storedTime", "soon"}})); }},
      {"a running boost without its flag", bonus("BonusData", "1,5")},
      {"a running boost with a time that is not a number", bonus("BonusData", "1,abc,True")},
      {"a running boost with a flag that is not a bool", bonus("BonusData", "1,5,maybe")},
      {"an extra boost without its time", bonus("ExtraBoostsData", "0")},
      {"an extra boost with three parts", bonus("ExtraBoostsData", "0,1,2")},
  };
  for (const auto& c : cases) EXPECT_THROW(c.import(), LegacyParseError) << c.name;
}

// ---- through the save manager, across a restart ----

TEST(EconomyRecordsAcrossARestart, TheSavedEconomyIsWhatTheNextStartFinds) {
  // Declared ahead of both runs, so the directory outlives them and carries the saved records from
  // the first to the second.
  save_tests::KeptDataDir dir("economy-records");
  save_tests::DeviceClock clock;  // stands still: no time away between the runs
  {
    GameRun first(clock, dir.path());
    // Checked before anything is changed: the directory starts without a saved economy, so the 777
    // found later can come only from the save made below.
    EXPECT_EQ(GameRun::Resources().GetAmount(Resource::Gold), 300.0);  // a new player
    EXPECT_EQ(GameRun::Resources().GetAmount(Resource::Gems), 0.0);
    GameRun::Resources().SetResource(Resource::Gold, 777);
    GameRun::Resources().SetResource(Resource::Gems, 5);
    GameRun::Upgrades().UnlockElement(ElementType::Wind, true);
    GameRun::Upgrades().SetUpgradeLevel(ElementType::Wind, UpgradeType::SpawnRate, 2);
    GameRun::ReturnToGame().SetStoredTime(40);
    // The second argument comes back as AdWatched. It is true here, where the test with two games
    // claims with false, so both values make the trip.
    GameRun::Bonuses().ClaimBonus(BonusType::SpawnRate, true);
    GameRun::Bonuses().BonusTimer()->SetProgress(4.0f);
    // Saved while the managers are still alive, because the records are built from their current
    // state.
    vorn::save::SaveManager::ProcessSave(false);
  }
  GameRun second(clock, dir.path());
  EXPECT_EQ(GameRun::Resources().GetAmount(Resource::Gold), 777.0);
  EXPECT_EQ(GameRun::Resources().GetAmount(Resource::Gems), 5.0);
  EXPECT_EQ(GameRun::Upgrades().UnlockedTypes, std::vector<ElementType>{ElementType::Wind});
  EXPECT_EQ(GameRun::Upgrades().GetUpgrade(ElementType::Wind, UpgradeType::SpawnRate).Level(), 2);
  EXPECT_EQ(GameRun::ReturnToGame().StoredTime(), 40.0);
  EXPECT_EQ(GameRun::Bonuses().ActiveBonusType, BonusType::SpawnRate);
  EXPECT_TRUE(GameRun::Bonuses().AdWatched());
  EXPECT_EQ(GameRun::Bonuses().BonusTimer()->GetProgress(), 4.0f);
}

}  // namespace
