/*
 * Checks the save records for trinket progress, equipped trinkets, consumables, battle energy,
 * statistics and achievement claims. Small helpers turn plain vectors and maps into records and
 * back, so the tables below can state inputs and results as literals. Tests on the fixture
 * exercise serialization, merging and legacy parsing without a running game. Those that need the
 * managers start a GameRun, change the state, and compare snapshots taken before and after a
 * record has passed through text or through a restart. Merges take local, remote and base in that
 * order, and each record has its own rule for combining them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/battle_energy_manager.h"
#include "core/serialization/serializer.h"
#include "economy/achievement_manager.h"
#include "economy/consumable_manager.h"
#include "core/stat_tracking.h"
#include "economy/trinket_manager.h"
#include "game_economy_records_support.h"
#include "game_record_probe.h"
#include "game_record_text.h"
#include "online/remote_user_serialized_data.h"
#include "save/game/save_handler_achievements.h"
#include "save/game/save_handler_battle_energy.h"
#include "save/game/save_handler_consumables.h"
#include "save/game/save_handler_equipped_trinkets.h"
#include "save/game/save_handler_stat_tracking.h"
#include "save/game/save_handler_trinket_progress.h"
#include "save/legacy_text.h"
#include "save/save_clock.h"
#include "save/save_manager.h"
#include "support/test_world.h"

namespace {

using brimvale::Consumable;
using brimvale::save::EquippedTrinket;
using brimvale::save::SaveDataAchievements;
using brimvale::save::SaveDataConsumables;
using brimvale::save::SaveDataEquippedTrinkets;
using brimvale::save::SaveDataStatTracking;
using brimvale::save::SaveDataTrinketProgress;
using save_tests::GameRun;
using save_tests::LegacyHandlerProbe;
using save_tests::LegacyTags;
using vorn::SaveDataBattleEnergy;
using vorn::online_services::RemoteUserSerializedData;
using vorn::save::LegacyParseError;
using vorn::serialization::Serializer;

using TrinketProgressProbe = LegacyHandlerProbe<brimvale::save::SaveHandlerTrinketProgress>;
using EquippedProbe = LegacyHandlerProbe<brimvale::save::SaveHandlerEquippedTrinkets>;
using ConsumablesProbe = LegacyHandlerProbe<brimvale::save::SaveHandlerConsumables>;
using EnergyProbe = LegacyHandlerProbe<brimvale::save::SaveHandlerBattleEnergy>;
using StatsProbe = LegacyHandlerProbe<brimvale::save::SaveHandlerStatTracking>;
using AchievementsProbe = LegacyHandlerProbe<brimvale::save::SaveHandlerAchievements>;

using Progress = std::vector<std::pair<int, int>>;  // (level, xp) per trinket
using Slots = std::vector<int>;                      // trinket id per slot
using Totals = std::map<Consumable, double>;
using Stats = std::map<std::string, double>;
using Claims = std::map<std::string, std::vector<bool>>;

// Another name for the shared envelope text, not a copy. The text is an object left open, so a
// test has to add the members and the closing brace.
const std::string& kEnvelopeOfMarch5 = save_tests::kFreshEnvelope;

// An entry carries no id: its position in the list says which trinket it belongs to, so the order
// of the input must be kept.
SaveDataTrinketProgress ProgressRecord(const Progress& progress) {
  SaveDataTrinketProgress data;
  for (const auto& [level, xp] : progress) data.trinketProgresses.push_back({level, xp});
  return data;
}
Progress ProgressOf(const SaveDataTrinketProgress& data) {
  Progress progress;
  for (const auto& entry : data.trinketProgresses) progress.emplace_back(entry.level, entry.xp);
  return progress;
}
// The slot number comes from the position. {4, -1, 0} becomes trinket 4 in slot 0, nothing in slot
// 1 and trinket 0 in slot 2, so -1 marks an empty slot while 0 is an ordinary id.
SaveDataEquippedTrinkets EquippedRecord(const Slots& ids) {
  SaveDataEquippedTrinkets data;
  for (std::size_t slot = 0; slot < ids.size(); ++slot)
    data.equippedTrinkets.push_back({ids[slot], static_cast<int>(slot)});
  return data;
}
// Goes by list order and drops the stored slot numbers. A test that cares about those has to look
// at the entries themselves.
Slots IdsOf(const SaveDataEquippedTrinkets& data) {
  Slots ids;
  for (const auto& entry : data.equippedTrinkets) ids.push_back(entry.trinketId);
  return ids;
}
SaveDataConsumables ConsumablesRecord(const Totals& totals) {
  SaveDataConsumables data;
  data.consumableTotals = totals;
  return data;
}
SaveDataStatTracking StatsRecord(const Stats& stats) {
  SaveDataStatTracking data;
  data._stats = stats;
  return data;
}
// The key is the achievement's name, and the flags stand in the order of its steps.
SaveDataAchievements ClaimsRecord(const Claims& claims) {
  SaveDataAchievements data;
  data._achievementClaimHistory = claims;
  return data;
}
// The time is what is still missing until the energy is full, so 0 means full and larger values
// mean fewer tokens.
SaveDataBattleEnergy EnergyRecord(float time) {
  SaveDataBattleEnergy data;
  data._timeToMaxEnergy = time;
  return data;
}

// Fixture for the tests that do without a running game. Those that need the managers use plain
// TEST with a GameRun of their own.
class ProgressRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed time keeps the envelope the same from record to record, which the comparisons of
    // whole texts below rely on.
    vorn::save::SaveClock::SetSource([] { return save_tests::kRecordBuiltAt; });
  }
  testing_support::TestWorld world;
};

// ---- stored form ----

TEST_F(ProgressRecordsTest, EachRecordIsWrittenWithItsMemberNamesInOrderAndEnumsByName) {
  struct Case {
    const char* record;
    std::string text;
    std::string members;
  };
  // AttackBoost is given before Potion and MergesDone before GoldEarned, yet both come out the
  // other way round, because the maps sort by enum value and by name. Whole numbers in double
  // members keep a decimal, as in 12.0, and large ones use an exponent, as in 1.5E+20.
  const Case cases[] = {
      {"trinket progress", Serializer::Serialize(ProgressRecord({{2, 1}, {0, 0}})),
       "\"trinketProgresses\":[{\"level\":2,\"xp\":1},{\"level\":0,\"xp\":0}]"},
      {"equipped trinkets", Serializer::Serialize(EquippedRecord({4, -1, 0})),
       "\"equippedTrinkets\":[{\"trinketId\":4,\"slot\":0},{\"trinketId\":-1,\"slot\":1},"
       "{\"trinketId\":0,\"slot\":2}]"},
      {"consumables",
       Serializer::Serialize(ConsumablesRecord({{Consumable::AttackBoost, 1}, {Consumable::Potion, 2.5}})),
       "\"consumableTotals\":{\"Potion\":2.5,\"AttackBoost\":1.0}"},
      {"battle energy", Serializer::Serialize(EnergyRecord(450.5f)), "\"_timeToMaxEnergy\":450.5"},
      {"statistics", Serializer::Serialize(StatsRecord({{"MergesDone", 12}, {"GoldEarned", 1.5e20}})),
       "\"_stats\":{\"GoldEarned\":1.5E+20,\"MergesDone\":12.0}"},
      {"achievements", Serializer::Serialize(ClaimsRecord({{"Win {0} battles", {true, false}}})),
       "\"_achievementClaimHistory\":{\"Win {0} battles\":[true,false]}"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, kEnvelopeOfMarch5 + "," + c.members + "}") << c.record;
}

// Reads a record from an object without members and writes it out again, so that two records can
// be compared as text, envelope included.
template <class T>
std::string ReadFromEmptyObject() {
  return Serializer::Serialize(Serializer::Deserialize<T>("{}"));
}

TEST_F(ProgressRecordsTest, ATextWithoutMembersReadsAsTheDefaultConstruction) {
  struct Case {
    const char* record;
    std::string read, constructed;
  };
  const Case cases[] = {
      {"trinket progress", ReadFromEmptyObject<SaveDataTrinketProgress>(),
       Serializer::Serialize(SaveDataTrinketProgress{})},
      {"equipped trinkets", ReadFromEmptyObject<SaveDataEquippedTrinkets>(),
       Serializer::Serialize(SaveDataEquippedTrinkets{})},
      {"consumables", ReadFromEmptyObject<SaveDataConsumables>(), Serializer::Serialize(SaveDataConsumables{})},
      {"battle energy", ReadFromEmptyObject<SaveDataBattleEnergy>(), Serializer::Serialize(SaveDataBattleEnergy{})},
      {"statistics", ReadFromEmptyObject<SaveDataStatTracking>(), Serializer::Serialize(SaveDataStatTracking{})},
      {"achievements", ReadFromEmptyObject<SaveDataAchievements>(), Serializer::Serialize(SaveDataAchievements{})},
  };
  for (const auto& c : cases) EXPECT_EQ(c.read, c.constructed) << c.record;

  // A missing level or xp reads as 0. The entry {} still takes its place in the list, otherwise
  // the trinkets after it would shift down by one.
  EXPECT_EQ(ProgressOf(Serializer::Deserialize<SaveDataTrinketProgress>("{\"trinketProgresses\":[{\"xp\":3},{}]}")),
            (Progress{{0, 3}, {0, 0}}));
  // A missing trinketId must not fall back to 0 as level and xp do, because 0 is an id in use.
  const auto equipped = Serializer::Deserialize<SaveDataEquippedTrinkets>("{\"equippedTrinkets\":[{\"slot\":2}]}");
  ASSERT_EQ(equipped.equippedTrinkets.size(), 1u);
  EXPECT_EQ(equipped.equippedTrinkets[0].trinketId, EquippedTrinket::NoTrinket);  // equips nothing
  EXPECT_EQ(equipped.equippedTrinkets[0].slot, 2);
  // Kinds are read by name or number.
  EXPECT_EQ(Serializer::Deserialize<SaveDataConsumables>("{\"consumableTotals\":{\"1\":4.0,\"SpecialBoost\":2}}")
                .consumableTotals,
            (Totals{{Consumable::HPBoost, 4}, {Consumable::SpecialBoost, 2}}));
}

// ---- new player ----

TEST_F(ProgressRecordsTest, ANewPlayerHasNoConsumablesAndNoClaimsAndTheOtherRecordsApplyNothing) {
  // The default lists each kind with 0 instead of leaving the map empty, so applying it sets a
  // definite total for all four.
  const auto consumables = ConsumablesProbe().DefaultData();
  ASSERT_TRUE(consumables.has_value());
  EXPECT_EQ(consumables->consumableTotals, (Totals{{Consumable::Potion, 0},
                                                   {Consumable::HPBoost, 0},
                                                   {Consumable::SpecialBoost, 0},
                                                   {Consumable::AttackBoost, 0}}));
  const auto achievements = AchievementsProbe().DefaultData();
  ASSERT_TRUE(achievements.has_value());
  EXPECT_TRUE(achievements->_achievementClaimHistory.empty());

  // No value is different from an empty record: there is nothing to apply, so these parts keep
  // what the game sets up by itself.
  EXPECT_FALSE(TrinketProgressProbe().DefaultData().has_value());
  EXPECT_FALSE(EquippedProbe().DefaultData().has_value());
  EXPECT_FALSE(EnergyProbe().DefaultData().has_value());
  EXPECT_FALSE(StatsProbe().DefaultData().has_value());
}

// The six handlers attached to the active scene.
struct ProgressProbes {
  TrinketProgressProbe progress;
  EquippedProbe equipped;
  ConsumablesProbe consumables;
  EnergyProbe energy;
  StatsProbe stats;
  AchievementsProbe achievements;

  // The probes attach to the scene that is active at this moment, so build them after the scene is
  // loaded or the game is running, and build new ones for another run.
  ProgressProbes() {
    progress.AttachToActiveScene();
    equipped.AttachToActiveScene();
    consumables.AttachToActiveScene();
    energy.AttachToActiveScene();
    stats.AttachToActiveScene();
    achievements.AttachToActiveScene();
  }
};

TEST_F(ProgressRecordsTest, HandlersCanReadOnlyWhileTheirManagersAreInTheScene) {
  // The scene holds one object and no manager, so each handler has to refuse before it tries to
  // read from a manager that is not there.
  world.RegisterScene(0, "Empty", [](engine::Scene&) { engine::CreateGameObject("Nothing"); });
  world.LoadScene(0);
  ProgressProbes probes;
  EXPECT_FALSE(probes.progress.CanCurrentlyReadGameState());
  EXPECT_FALSE(probes.equipped.CanCurrentlyReadGameState());
  EXPECT_FALSE(probes.consumables.CanCurrentlyReadGameState());
  EXPECT_FALSE(probes.energy.CanCurrentlyReadGameState());
  EXPECT_FALSE(probes.stats.CanCurrentlyReadGameState());
  EXPECT_FALSE(probes.achievements.CanCurrentlyReadGameState());
}

// ---- from the game and back ----

brimvale::TrinketManager& Trinkets() { return *brimvale::TrinketManager::Instance(); }
// Like the accessor above and those below, this dereferences the instance without a null check.
// Call it only while a GameRun is alive, and fetch the manager again in the next run instead of
// keeping the reference.
brimvale::ConsumableManager& Consumables() { return *brimvale::ConsumableManager::Instance(); }
brimvale::BattleEnergyManager& Energy() { return *brimvale::BattleEnergyManager::Instance(); }
brimvale::StatTracking& StatsManager() { return *brimvale::StatTracking::Instance(); }
brimvale::AchievementManager& AchievementsManager() { return *brimvale::AchievementManager::Instance(); }

// Copies the numbers in the order of the manager's list, so the snapshot outlives the run it was
// taken from and lines up with the entries of a record.
Progress GameProgress() {
  Progress progress;
  for (const auto& trinket : Trinkets().Trinkets()) progress.emplace_back(trinket->Level, trinket->XP);
  return progress;
}
// An empty slot is a null pointer in the game and becomes -1 here, the same mark the records use.
Slots GameSlots() {
  Slots ids;
  for (const auto& trinket : Trinkets().Equipped()) ids.push_back(trinket ? trinket->ID : -1);
  return ids;
}
// Asks for each kind of the enum, so kinds with a total of 0 are in the map too. It equals only a
// map that names all the kinds.
Totals GameTotals() {
  Totals totals;
  for (Consumable kind : brimvale::EnumValues<Consumable>()) totals[kind] = Consumables().GetTotal(kind);
  return totals;
}
// The entry for a name is created by its first step, so an achievement without steps does not
// appear in the result.
Claims GameClaims() {
  Claims claims;
  for (const auto& achievement : AchievementsManager().Achievements())
    for (const auto& step : achievement.Thresholds) claims[achievement.Name].push_back(step.Claimed);
  return claims;
}

TEST(ProgressRecordsInTheGame, RecordsBuiltFromOneGameGiveAFreshGameTheSameState) {
  save_tests::DeviceClock clock;
  // Only these texts and the snapshots below cross from the first game to the second. No record
  // object or manager is carried over.
  std::string progressText, equippedText, consumablesText, energyText, statsText, achievementsText;
  Progress progress;
  Slots slots;
  Totals totals;
  Stats stats;
  Claims claims;
  float energy = 0;
  {
    GameRun run(clock);
    auto& trinkets = Trinkets().Trinkets();
    // The pieces have to be there before LevelUp, which spends some of them. Of the 5 added here,
    // 2 are left afterwards.
    trinkets[1]->AddXP(5);
    trinkets[1]->LevelUp();  // level 2 with 2 pieces
    trinkets[3]->AddXP(2);
    trinkets[7]->AddXP(1);
    // Slots 0 and 2 are filled and the middle one stays empty, with ids that are not in rising
    // order. A record that packed or sorted the slots would not give back {3, -1, 1}.
    Trinkets().EquipTrinket(trinkets[3], 0);
    Trinkets().EquipTrinket(trinkets[1], 2);
    Consumables().Add(Consumable::Potion, 3);
    Consumables().Set(Consumable::AttackBoost, 1.5);
    Energy().UseEnergyForBattle();
    // The negative amount refills part of what the battle used. The fraction also tests that the
    // time is not rounded to whole seconds on its way through text.
    Energy().IncrementTimeToMaxEnergy(-150.25f);
    StatsManager().ModifyStat("GoldEarned", 98765.4321);
    StatsManager().SetStat("MaxFireCreatureLevel", 7);
    const std::string firstName = AchievementsManager().Achievements()[0].Name;
    AchievementsManager().UpdateAchievementsClaimed(firstName, {true, true});
    progress = GameProgress();
    slots = GameSlots();
    totals = GameTotals();
    stats = StatsManager().StatDictionary;
    claims = GameClaims();
    energy = Energy().CurrentTimeToMaxEnergy();

    ProgressProbes probes;
    // The records are read from live managers, so they must be turned into text before this block
    // ends and the first game goes away.
    progressText = Serializer::Serialize(probes.progress.GetSaveDataFromGameState());
    equippedText = Serializer::Serialize(probes.equipped.GetSaveDataFromGameState());
    consumablesText = Serializer::Serialize(probes.consumables.GetSaveDataFromGameState());
    energyText = Serializer::Serialize(probes.energy.GetSaveDataFromGameState());
    statsText = Serializer::Serialize(probes.stats.GetSaveDataFromGameState());
    achievementsText = Serializer::Serialize(probes.achievements.GetSaveDataFromGameState());
  }
  ASSERT_EQ(slots, (Slots{3, -1, 1}));
  EXPECT_NE(progressText.find("{\"level\":2,\"xp\":2}"), std::string::npos);
  EXPECT_NE(equippedText.find("{\"trinketId\":-1,\"slot\":1}"), std::string::npos);

  GameRun fresh(clock);
  // If the fresh game already had this progress, the comparisons after applying would pass without
  // proving anything.
  ASSERT_NE(GameProgress(), progress);
  ProgressProbes probes;
  probes.progress.ApplyDataToGameState(Serializer::Deserialize<SaveDataTrinketProgress>(progressText));
  probes.equipped.ApplyDataToGameState(Serializer::Deserialize<SaveDataEquippedTrinkets>(equippedText));
  probes.consumables.ApplyDataToGameState(Serializer::Deserialize<SaveDataConsumables>(consumablesText));
  probes.energy.ApplyDataToGameState(Serializer::Deserialize<SaveDataBattleEnergy>(energyText));
  probes.stats.ApplyDataToGameState(Serializer::Deserialize<SaveDataStatTracking>(statsText));
  probes.achievements.ApplyDataToGameState(Serializer::Deserialize<SaveDataAchievements>(achievementsText));

  EXPECT_EQ(GameProgress(), progress);
  EXPECT_EQ(GameSlots(), slots);
  // A trinket's own equipped flag is checked apart from the slot list, since applying the record
  // has to bring both into agreement.
  for (const auto& trinket : Trinkets().Trinkets())
    EXPECT_EQ(trinket->Equipped(), trinket->ID == 3 || trinket->ID == 1) << trinket->ID;
  EXPECT_EQ(GameTotals(), totals);
  EXPECT_EQ(Energy().CurrentTimeToMaxEnergy(), energy);
  // The 150.25 seconds regained do not finish another token. A token counts only when its refill
  // is complete, so the total is still the maximum less the cost of one battle.
  EXPECT_EQ(Energy().GetCurrentEnergyTotal(), Energy().MaxEnergy() - Energy().startBattleEnergyCost);
  EXPECT_EQ(StatsManager().StatDictionary, stats);
  EXPECT_EQ(GameClaims(), claims);
}

TEST(ProgressRecordsInTheGame, ApplyingGoesByIndexAndIgnoresWhatTheGameDoesNotHave) {
  save_tests::DeviceClock clock;
  GameRun run(clock);
  ProgressProbes probes;
  const std::size_t count = Trinkets().Trinkets().size();

  // The values differ from a fresh start's only by being the same for every trinket, which makes
  // an entry that was skipped easy to see. The two surplus entries have no trinket and must not
  // cause an error.
  Progress saved(count + 2, {3, 4});  // two trinkets more than the game has
  probes.progress.ApplyDataToGameState(ProgressRecord(saved));
  EXPECT_EQ(GameProgress(), Progress(count, {3, 4}));

  // Equipping starts from empty slots: what was worn before comes off.
  Trinkets().EquipTrinket(Trinkets().Trinkets()[5], 1);
  // The last id lies beyond the trinket list. It leaves its slot empty, and the other slots are
  // still applied.
  probes.equipped.ApplyDataToGameState(EquippedRecord({2, -1, static_cast<int>(count) + 9}));
  EXPECT_EQ(GameSlots(), (Slots{2, -1, -1}));
  EXPECT_FALSE(Trinkets().Trinkets()[5]->Equipped());

  // A claim list longer than the steps sets what exists; a name that matches nothing is ignored.
  const auto& first = AchievementsManager().Achievements()[0];
  std::vector<bool> tooMany(first.Thresholds.size() + 3, true);
  // Taken before applying, so that the comparison also proves that the achievements not named in
  // the record were left alone.
  const Claims before = GameClaims();
  probes.achievements.ApplyDataToGameState(ClaimsRecord({{first.Name, tooMany}, {"No such achievement", {true}}}));
  Claims expected = before;
  // Three more flags were given than there are steps. The expected list is cut to the number of
  // steps, all of them claimed.
  expected[first.Name].assign(first.Thresholds.size(), true);
  EXPECT_EQ(GameClaims(), expected);
}

TEST(ProgressRecordsInTheGame, StatsThatAreNotTrackedAreLoggedAndSkipped) {
  save_tests::DeviceClock clock;
  GameRun run(clock);
  StatsProbe stats;
  stats.AttachToActiveScene();
  // DragonsPetted sorts before GoldEarned in the map. That GoldEarned still arrives shows that an
  // unknown name is passed over and does not end the loop.
  stats.ApplyDataToGameState(StatsRecord({{"GoldEarned", 5000}, {"DragonsPetted", 3}}));
  EXPECT_EQ(StatsManager().GetStat("GoldEarned"), 5000.0);
  EXPECT_FALSE(StatsManager().IsTracked("DragonsPetted"));
  EXPECT_TRUE(run.world().LogContains("Stat not tracked."));
}

TEST(ProgressRecordsInTheGame, BattleEnergyOutsideTheRefillRangeIsBroughtIntoIt) {
  save_tests::DeviceClock clock;
  GameRun run(clock);
  EnergyProbe energy;
  energy.AttachToActiveScene();
  // The time for refilling from no tokens at all, and so the upper end of the valid range. It has
  // to be read from the running game.
  const float full = Energy().MaxRegenTime();
  struct Case {
    float saved, applied;
    int tokens;
  };
  // A token that is only partly missing counts as missing: with 0.001 seconds to go, the total is
  // one below the maximum. Values below 0 are raised to 0 and values above the full time are
  // lowered to it, which keeps the total between 0 and the maximum.
  const Case cases[] = {
      {0.0f, 0.0f, Energy().MaxEnergy()},
      {0.001f, 0.001f, Energy().MaxEnergy() - 1},
      {full, full, 0},
      {-1350.0f, 0.0f, Energy().MaxEnergy()},  // would count more tokens than the maximum
      {full * 3, full, 0},                     // would count fewer than none
  };
  for (const auto& c : cases) {
    // The cases share one game. Each apply replaces the time left by the case before, so their
    // order does not matter.
    energy.ApplyDataToGameState(EnergyRecord(c.saved));
    EXPECT_EQ(Energy().CurrentTimeToMaxEnergy(), c.applied) << c.saved;
    EXPECT_EQ(Energy().GetCurrentEnergyTotal(), c.tokens) << c.saved;
  }
}

// ---- gold earned never goes down ----

TEST(ProgressRecordsInTheGame, GoldEarnedReadsBackAsStoredAndLaterSavesNeverStoreLess) {
  save_tests::DeviceClock clock;
  GameRun run(clock);
  StatsProbe stats;
  stats.AttachToActiveScene();
  // These values need many digits or have no exact binary form, so writing them as text is where a
  // loss could creep in.
  const double earned[] = {0.1, 98765.4321, 123456789012.345678, 1.0 / 3.0 * 1e17, 9.87654321012345e21};
  for (double value : earned) {
    StatsManager().SetStat("GoldEarned", value);
    const auto stored =
        Serializer::Deserialize<SaveDataStatTracking>(Serializer::Serialize(stats.GetSaveDataFromGameState()));
    StatsManager().SetStat("GoldEarned", 0);  // as a fresh start finds it
    stats.ApplyDataToGameState(stored);
    // Compared with the stored number and not with the original value: the rule is that reading
    // back changes nothing after the text has been written.
    EXPECT_EQ(StatsManager().GetStat("GoldEarned"), stored._stats.at("GoldEarned")) << value;
    const auto savedAgain =
        Serializer::Deserialize<SaveDataStatTracking>(Serializer::Serialize(stats.GetSaveDataFromGameState()));
    // If a second save could round down, the counter would lose a little with each restart.
    EXPECT_GE(savedAgain._stats.at("GoldEarned"), stored._stats.at("GoldEarned")) << value;
  }
}

// ---- merges ----

TEST_F(ProgressRecordsTest, TrinketProgressKeepsTheLargerLevelAndPiecesOfEachTrinketIndependently) {
  struct Case {
    const char* name;
    Progress local, remote, merged;
  };
  // Level and pieces are compared separately, so the result may be a pair that neither copy held:
  // {3, 0} with {2, 9} gives {3, 9}. The number of entries follows the local copy, whichever side
  // is longer.
  const Case cases[] = {
      {"the maxima come from either side", {{3, 0}, {1, 5}}, {{2, 9}, {4, 1}}, {{3, 9}, {4, 5}}},
      {"remote entries beyond the local ones are dropped", {{1, 1}}, {{0, 0}, {6, 6}}, {{1, 1}}},
      {"local entries beyond the remote ones stay", {{1, 1}, {2, 2}}, {{5, 0}}, {{5, 1}, {2, 2}}},
      {"nothing local gives nothing", {}, {{4, 4}}, {}},
  };
  TrinketProgressProbe probe;
  // The base has level 9, above any level in the table, so a merge that took it into account would
  // show at once.
  for (const auto& c : cases)
    EXPECT_EQ(ProgressOf(probe.Merge(ProgressRecord(c.local), ProgressRecord(c.remote), ProgressRecord({{9, 9}}))),
              c.merged)
        << c.name;
}

TEST_F(ProgressRecordsTest, EquippedTrinketsKeepTheLocalSlotsOnlyWhenMoreOfThemAreFilled) {
  struct Case {
    const char* name;
    Slots local, remote, merged;
  };
  // One copy is taken whole and slots are never mixed: {1, -1, -1} with {-1, 4, -1} has one filled
  // slot on each side and gives the remote list, not {1, 4, -1}. The local copy needs strictly
  // more filled slots to win.
  const Case cases[] = {
      {"more filled locally", {1, 2, -1}, {4, -1, -1}, {1, 2, -1}},
      {"as many filled gives the remote", {1, -1, -1}, {-1, 4, -1}, {-1, 4, -1}},
      {"more filled remotely", {1, -1, -1}, {4, 5, 6}, {4, 5, 6}},
      {"all empty on both gives the remote", {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}},
      {"empty slots are not counted as filled", {-1, -1, 3}, {}, {-1, -1, 3}},
  };
  EquippedProbe probe;
  // The base has three filled slots, yet it must not be chosen even when both copies hold fewer.
  for (const auto& c : cases)
    EXPECT_EQ(IdsOf(probe.Merge(EquippedRecord(c.local), EquippedRecord(c.remote), EquippedRecord({7, 8, 9}))),
              c.merged)
        << c.name;
}

TEST_F(ProgressRecordsTest, ConsumablesAddWhatEachDeviceGainedOrUsedPerKind) {
  struct Case {
    const char* name;
    Totals local, remote, base, merged;
  };
  // A merged record names all four kinds, so the expected maps start from zeros and not from an
  // empty map.
  const Totals none{{Consumable::Potion, 0}, {Consumable::HPBoost, 0}, {Consumable::SpecialBoost, 0},
                    {Consumable::AttackBoost, 0}};
  auto potions = [&](double count) {
    Totals totals = none;
    totals[Consumable::Potion] = count;
    return totals;
  };
  // A kind held by both copies becomes local plus remote minus base, but not less than 0: 5 + 7 -
  // 4 gives 8, and 1 + 1 - 6 gives 0. If only one copy has the kind, its count is taken as it is
  // and the base is left out, so 4 stays 4 although the base says 9. In the last case HPBoost is 2
  // + 3 - 1 = 4.
  const Case cases[] = {
      {"both gained", {{Consumable::Potion, 5}}, {{Consumable::Potion, 7}}, {{Consumable::Potion, 4}}, potions(8)},
      {"both used more than there was", {{Consumable::Potion, 1}}, {{Consumable::Potion, 1}},
       {{Consumable::Potion, 6}}, potions(0)},
      {"a base without the kind counts 0", {{Consumable::Potion, 2}}, {{Consumable::Potion, 3}}, {}, potions(5)},
      {"only the local copy has it", {{Consumable::Potion, 4}}, {}, {{Consumable::Potion, 9}}, potions(4)},
      {"only the remote copy has it", {}, {{Consumable::Potion, 6}}, {{Consumable::Potion, 9}}, potions(6)},
      {"neither has any kind", {}, {}, {{Consumable::Potion, 9}}, none},
      {"each kind on its own",
       {{Consumable::HPBoost, 2}, {Consumable::AttackBoost, 1}},
       {{Consumable::HPBoost, 3}, {Consumable::SpecialBoost, 2}},
       {{Consumable::HPBoost, 1}},
       {{Consumable::Potion, 0}, {Consumable::HPBoost, 4}, {Consumable::SpecialBoost, 2}, {Consumable::AttackBoost, 1}}},
  };
  ConsumablesProbe probe;
  for (const auto& c : cases)
    EXPECT_EQ(probe.Merge(ConsumablesRecord(c.local), ConsumablesRecord(c.remote), ConsumablesRecord(c.base))
                  .consumableTotals,
              c.merged)
        << c.name;
}

TEST_F(ProgressRecordsTest, BattleEnergyKeepsTheLocalCopy) {
  EnergyProbe probe;
  // The two lines together rule out a merge by size: taking the smaller time would give 0 here,
  // and taking the larger would give 900 in the next.
  EXPECT_EQ(probe.Merge(EnergyRecord(300), EnergyRecord(0), EnergyRecord(4500))._timeToMaxEnergy, 300.0f);
  EXPECT_EQ(probe.Merge(EnergyRecord(0), EnergyRecord(900), EnergyRecord(900))._timeToMaxEnergy, 0.0f);
}

TEST_F(ProgressRecordsTest, StatisticsKeepTheLargerValueOfEachStatFromEitherCopy) {
  struct Case {
    const char* name;
    Stats local, remote, merged;
  };
  // The result holds the names of both copies. A stat that only one copy knows is kept with its
  // value and is not treated as 0 or dropped.
  const Case cases[] = {
      {"the larger of each", {{"GoldEarned", 900}, {"MergesDone", 3}}, {{"GoldEarned", 500}, {"MergesDone", 8}},
       {{"GoldEarned", 900}, {"MergesDone", 8}}},
      {"stats of one copy only are kept", {{"BattlesWon", 2}}, {{"BattlesLost", 1}},
       {{"BattlesWon", 2}, {"BattlesLost", 1}}},
      {"nothing local", {}, {{"GoldEarned", 10}}, {{"GoldEarned", 10}}},
      {"nothing remote", {{"GoldEarned", 10}}, {}, {{"GoldEarned", 10}}},
  };
  StatsProbe probe;
  for (const auto& c : cases) {
    // The base plays no part: a counter taken from either copy is never lowered.
    const auto merged = probe.Merge(StatsRecord(c.local), StatsRecord(c.remote), StatsRecord({{"GoldEarned", 1e9}}));
    EXPECT_EQ(merged._stats, c.merged) << c.name;
    // A stat lost in the merge fails here as well, because at() throws for a name that is not in
    // the map.
    for (const auto& [name, value] : c.local) EXPECT_GE(merged._stats.at(name), value) << c.name;
    for (const auto& [name, value] : c.remote) EXPECT_GE(merged._stats.at(name), value) << c.name;
  }
}

TEST_F(ProgressRecordsTest, AchievementsKeepAStepClaimedWhenEitherCopyClaimedIt) {
  struct Case {
    const char* name;
    Claims local, remote, merged;
  };
  // A step is claimed if either copy has it: {true, false} with {false, true, true} gives {true,
  // true}, and the third remote flag is dropped because the local list has two. The local length
  // matters only for names in both copies. A name found only in the remote copy brings its whole
  // list.
  const Case cases[] = {
      {"the list keeps the local length", {{"A", {true, false}}}, {{"A", {false, true, true}}}, {{"A", {true, true}}}},
      {"a shorter remote list claims only its steps", {{"A", {false, false, true}}}, {{"A", {true}}},
       {{"A", {true, false, true}}}},
      {"names of one copy come with their lists", {{"A", {true}}}, {{"B", {false, true}}},
       {{"A", {true}}, {"B", {false, true}}}},
      {"no claim is taken back", {{"A", {true, true}}}, {{"A", {false, false}}}, {{"A", {true, true}}}},
      {"both empty", {}, {}, {}},
  };
  AchievementsProbe probe;
  // The base claims the first three steps of A. In the second case the middle step still comes out
  // false, so the base adds no claim.
  for (const auto& c : cases)
    EXPECT_EQ(probe.Merge(ClaimsRecord(c.local), ClaimsRecord(c.remote), ClaimsRecord({{"A", {true, true, true}}}))
                  ._achievementClaimHistory,
              c.merged)
        << c.name;
}

// ---- account summary ----

TEST_F(ProgressRecordsTest, TheAccountSummaryShowsTheGoldEarnedRoundedInPlainDigits) {
  struct Case {
    Stats stats;
    std::optional<std::string> line;
  };
  const Case cases[] = {
      {{{"GoldEarned", 1234.4}}, "1234"},
      {{{"GoldEarned", 1234.5}}, "1235"},
      {{{"GoldEarned", 0}}, "0"},
      {{{"GoldEarned", 1e20}, {"MergesDone", 4}}, "100000000000000000000"},
      {{{"MergesDone", 4}}, std::nullopt},
  };
  for (const auto& c : cases) {
    // Probe and summary are new for each case, because the number of lines is checked too.
    StatsProbe probe;
    vorn::online_services::ReadableAccountInfo info;
    probe.DeserializeAndAddToReadableAccountInfo(
        RemoteUserSerializedData({{"StatTrackingSaveData", Serializer::Serialize(StatsRecord(c.stats))}}),
        info);
    EXPECT_EQ(info.Get("Total Gold Earned"), c.line) << Serializer::Serialize(StatsRecord(c.stats));
    EXPECT_EQ(info.Count(), c.line ? 1u : 0u);
  }
}

// ---- legacy import ----

// Each legacy text of the table, read under `tag`, gives its expected value of the record.
template <class Probe, class Expected, class Read>
void ExpectLegacyReads(const std::string& tag, const std::vector<std::pair<std::string, Expected>>& cases, Read read) {
  // The probe is not attached to a scene, so this helper suits only records whose legacy text can
  // be read without the game.
  Probe probe;
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(read(probe.GetDataFromLegacyLoad(LegacyTags({{tag, text}}))), expected) << tag << ": " << text;
  // The handler must name this tag and no other as its legacy key.
  EXPECT_EQ(probe.LegacySaveDataKeys().Keys, std::vector<std::string>{tag});
}

TEST_F(ProgressRecordsTest, LegacyTrinketProgressIsLevelAndPiecesPerTrinket) {
  // Commas separate the trinkets and a colon separates level from pieces, so 3:7 in second place
  // means level 3 with 7 pieces for the second trinket.
  ExpectLegacyReads<TrinketProgressProbe, Progress>(
      "trinketSave", {{"2:1", {{2, 1}}}, {"0:0,3:7,1:2", {{0, 0}, {3, 7}, {1, 2}}}, {"", {}}}, ProgressOf);
}

TEST_F(ProgressRecordsTest, LegacyEquippedTrinketsAreOneIdPerSlotInSlotOrder) {
  ExpectLegacyReads<EquippedProbe, Slots>(
      "equippedTrinkets", {{"4,-1,0", {4, -1, 0}}, {"-1,-1,-1", {-1, -1, -1}}, {"7", {7}}, {"", {}}}, IdsOf);
  // IdsOf ignores the slot numbers, so they are checked here. The -1 in the middle keeps its
  // place, which leaves the 2 in slot 2.
  const auto data = EquippedProbe().GetDataFromLegacyLoad(LegacyTags({{"equippedTrinkets", "5,-1,2"}}));
  ASSERT_EQ(data.equippedTrinkets.size(), 3u);
  for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(data.equippedTrinkets[slot].slot, slot);
}

TEST_F(ProgressRecordsTest, LegacyConsumablesAreCountsInKindOrder) {
  // The position in the text decides the kind. A text with fewer counts sets only the kinds it
  // reaches: 4 alone gives a Potion entry, and the other kinds are absent, not 0. Fractions are
  // kept.
  ExpectLegacyReads<ConsumablesProbe, Totals>(
      "consumables",
      {{"3,0,1.5,2",
        {{Consumable::Potion, 3}, {Consumable::HPBoost, 0}, {Consumable::SpecialBoost, 1.5}, {Consumable::AttackBoost, 2}}},
       {"4", {{Consumable::Potion, 4}}},
       {"", {}}},
      [](const SaveDataConsumables& data) { return data.consumableTotals; });
}

TEST_F(ProgressRecordsTest, LegacyStatisticsAreNameAndValuePairs) {
  // A comma separates name and value, and semicolons separate the pairs. One semicolon after the
  // last pair is accepted and adds no entry.
  ExpectLegacyReads<StatsProbe, Stats>(
      "Stats",
      {{"GoldEarned,1234.5", {{"GoldEarned", 1234.5}}},
       {"GoldEarned,1.5E+20;MergesDone,12;", {{"GoldEarned", 1.5e20}, {"MergesDone", 12}}},
       {"", {}}},
      [](const SaveDataStatTracking& data) { return data._stats; });
}

TEST_F(ProgressRecordsTest, LegacyBattleEnergyIsOneFloatAndZeroWithoutTheTag) {
  EnergyProbe probe;
  EXPECT_EQ(probe.GetDataFromLegacyLoad(LegacyTags({{"EnergyTimeToMaxSaveKey", "612.5", "float"}}))._timeToMaxEnergy,
            612.5f);
  // Without its tag the time is 0, which stands for full energy.
  EXPECT_EQ(probe.GetDataFromLegacyLoad(LegacyTags({{"other", "1"}}))._timeToMaxEnergy, 0.0f);
  EXPECT_EQ(probe.LegacySaveDataKeys().Keys, std::vector<std::string>{"EnergyTimeToMaxSaveKey"});
}

// The legacy text holds no names, so the handler has to look them up in the running game by
// position. This is why the test starts a game and attaches the probe.
TEST(ProgressRecordsInTheGame, LegacyAchievementsAreStepFlagsInTheOrderOfTheAchievementList) {
  save_tests::DeviceClock clock;
  GameRun run(clock);
  AchievementsProbe probe;
  probe.AttachToActiveScene();
  const auto& list = AchievementsManager().Achievements();
  ASSERT_GE(list.size(), 2u);
  struct Case {
    std::string text;
    Claims claims;
  };
  // A colon separates achievements and a comma separates their steps. Only True counts as claimed,
  // so False,x,True reads as false, false, true and the x is no error. Achievements past the end
  // of the text get no entry.
  const Case cases[] = {
      {"True,False", {{list[0].Name, {true, false}}}},
      {"True,True:False,x,True", {{list[0].Name, {true, true}}, {list[1].Name, {false, false, true}}}},
      {"", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(probe.GetDataFromLegacyLoad(LegacyTags({{"achievementData", c.text}}))._achievementClaimHistory,
              c.claims)
        << c.text;

  std::string tooMany;
  // The loop runs to list.size() inclusive and so writes one group more than there are
  // achievements. With two in the list the text would be True:True:True, and the third has no name
  // to go to.
  for (std::size_t i = 0; i <= list.size(); ++i) tooMany += i ? ":True" : "True";
  EXPECT_THROW(probe.GetDataFromLegacyLoad(LegacyTags({{"achievementData", tooMany}})), LegacyParseError);
  EXPECT_EQ(probe.LegacySaveDataKeys().Keys, std::vector<std::string>{"achievementData"});
}

// Packs an import for later, so that it throws inside EXPECT_THROW and not while the table is
// being built. Tag and text are captured by value because the function outlives this call.
template <class Probe>
std::function<void()> LegacyImportOf(std::string tag, std::string text) {
  return [tag, text] { Probe().GetDataFromLegacyLoad(LegacyTags({{tag, text}})); };
}

TEST_F(ProgressRecordsTest, MalformedLegacyTextsThrowAParseError) {
  struct Case {
    const char* name;
    std::function<void()> import;
  };
  // Some of these texts are close to valid ones. A -1 is fine as an equipped id but not as a
  // level, and an empty entry between commas is an error although a statistics text may end in a
  // semicolon. Five counts are one more than there are kinds. The achievement text is well formed
  // and fails only because no game is running to supply the names.
  const Case cases[] = {
      {"trinket progress without pieces", LegacyImportOf<TrinketProgressProbe>("trinketSave", "2")},
      {"trinket progress with three parts", LegacyImportOf<TrinketProgressProbe>("trinketSave", "2:1:0")},
      {"trinket progress that is not a number", LegacyImportOf<TrinketProgressProbe>("trinketSave", "2:x")},
      {"trinket progress with an empty entry", LegacyImportOf<TrinketProgressProbe>("trinketSave", "1:1,,2:2")},
      {"a negative trinket level", LegacyImportOf<TrinketProgressProbe>("trinketSave", "-1:0")},
      {"an equipped id that is not a number", LegacyImportOf<EquippedProbe>("equippedTrinkets", "1,a,-1")},
      {"an empty equipped slot entry", LegacyImportOf<EquippedProbe>("equippedTrinkets", "1,,2")},
      {"a consumable count that is not a number", LegacyImportOf<ConsumablesProbe>("consumables", "1,two")},
      {"more counts than kinds", LegacyImportOf<ConsumablesProbe>("consumables", "1,2,3,4,5")},
      {"a stat without a value", LegacyImportOf<StatsProbe>("Stats", "GoldEarned")},
      {"a stat value that is not a number", LegacyImportOf<StatsProbe>("Stats", "GoldEarned,lots")},
      {"achievements without the game's list", LegacyImportOf<AchievementsProbe>("achievementData", "True")},
  };
  for (const auto& c : cases) EXPECT_THROW(c.import(), LegacyParseError) << c.name;
}

// ---- through the save manager, across a restart ----

TEST(ProgressRecordsAcrossARestart, TheSavedProgressIsWhatTheNextStartFinds) {
  save_tests::KeptDataDir dir("progress-records");
  save_tests::DeviceClock clock;  // stands still: no time away between the runs
  Progress progress;
  Claims claims;
  {
    GameRun first(clock, dir.path());
    // The directory is still new, so the first start shows the default record: each kind at 0.
    EXPECT_EQ(GameTotals(), (Totals{{Consumable::Potion, 0}, {Consumable::HPBoost, 0},
                                    {Consumable::SpecialBoost, 0}, {Consumable::AttackBoost, 0}}));
    Trinkets().Trinkets()[2]->AddXP(4);
    Trinkets().EquipTrinket(Trinkets().Trinkets()[2], 1);
    Consumables().Add(Consumable::Potion, 2);
    Energy().IncrementTimeToMaxEnergy(2.0f * static_cast<float>(Energy().singleEnergyRegenTime));  // two tokens
    StatsManager().ModifyStat("GoldEarned", 4321.75);
    AchievementsManager().UpdateAchievementsClaimed(AchievementsManager().Achievements()[1].Name, {true});
    progress = GameProgress();
    claims = GameClaims();
    // Saved while the managers are still alive. The next run has only what this call wrote to the
    // directory.
    vorn::save::SaveManager::ProcessSave(false);
  }
  // No probe is used from here on: the start itself has to load the records and apply them.
  GameRun second(clock, dir.path());
  EXPECT_EQ(GameProgress(), progress);
  EXPECT_EQ(GameSlots(), (Slots{-1, 2, -1}));
  EXPECT_EQ(Consumables().GetTotal(Consumable::Potion), 2.0);
  // The two tokens taken above are still missing. Even if a moment of refilling has passed since,
  // a token that is not finished does not count.
  EXPECT_EQ(Energy().GetCurrentEnergyTotal(), Energy().MaxEnergy() - 2);
  // Only a lower bound is checked, in line with the rule that this counter does not go down.
  EXPECT_GE(StatsManager().GetStat("GoldEarned"), 4321.75);
  EXPECT_EQ(GameClaims(), claims);
}

}  // namespace
