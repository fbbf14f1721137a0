/*
 * Checks how league progress and the daily battle are saved, restored, merged and imported, and
 * when the next daily battle opens. The league tests build a small ladder in a scene and attach
 * the handler to it, then push records through the handler and look at the live league manager.
 * Within a league rank 1 is the top, so a smaller rank is better and a new player starts at the
 * largest. The daily battle tests set their dates by hand, so the results do not depend on the day
 * they run.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/battle_fixture.h"
#include "battle/battle_planner.h"
#include "battle/league_manager.h"
#include "battle/tamer_lookup.h"
#include "core/serialization/serializer.h"
#include "economy/economy_scene.h"
#include "game_record_probe.h"
#include "save/game/save_handler_daily_battle.h"
#include "save/game/save_handler_league.h"
#include "save/legacy_text.h"
#include "save/save_clock.h"
#include "support/test_world.h"

namespace {

using brimvale::save::Division;
using brimvale::save::SaveDataLeague;
using brimvale::save::Tier;
using save_tests::LegacyTags;
using vorn::serialization::Serializer;

using LeagueProbe = save_tests::LegacyHandlerProbe<brimvale::save::SaveHandlerLeague>;
using DailyProbe = save_tests::HandlerProbe<brimvale::save::SaveHandlerDailyBattle>;

// Builds a record as a save would hold it. Tier and division default to Gold I, which plays no
// part in the results when an id is given.
SaveDataLeague League(std::optional<std::string> id, int rank, Tier tier = Tier::Gold,
                      Division division = Division::I) {
  SaveDataLeague data;
  data._currentLeagueID = std::move(id);
  data._rank = rank;
  data._tier = tier;
  data._division = division;
  return data;
}

// A ladder Bronze -> SilverI -> SilverII of two tamers each.
class BattleRecordsTest : public ::testing::Test {
 protected:
  BattleRecordsTest() {
    battle_testing::LoadGameData();
    brimvale::TamerDictionaryData tamers;
    tamers.Tamers = {{"T1", "One", {}, {}, 0.0, 0.0, 0.0}, {"T2", "Two", {}, {}, 0.0, 0.0, 0.0}};
    brimvale::TamerLookup::Instance().Initialise(tamers);
    brimvale::LeagueManagerData data;
    data.FirstLeagueID = "BronzeI";
    // Each entry gives its own id and then the id of the league above it, which is what links the
    // ladder together.
    data.Leagues = {{0, "", "Bronze", "BronzeI", "SilverI", {"T1", "T2"}},
                    {1, "", "Silver", "SilverI", "SilverII", {"T1", "T2"}},
                    {2, "", "Silver 2", "SilverII", "", {"T1", "T2"}}};
    // The scene's builder holds its own copy of the data, and points leagues at the manager made
    // by the latest load.
    world.RegisterScene(0, "Field", [this, data](engine::Scene&) {
      leagues = &economy_tests::Spawn<brimvale::leagues::LeagueManager>("Leagues");
      leagues->Initialise(data);
    });
    world.LoadScene(0);
    // The handler attaches to the active scene, so the scene has to be loaded first.
    league.AttachToActiveScene();
  }

  testing_support::TestWorld world;
  brimvale::leagues::LeagueManager* leagues = nullptr;
  LeagueProbe league;
};

TEST_F(BattleRecordsTest, ANewPlayerStartsAtTheBottomOfTheFirstLeague) {
  const auto defaults = league.DefaultData();
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->_currentLeagueID, "BronzeI");
  // The first league has two tamers, so its bottom rank is 2.
  EXPECT_EQ(defaults->_rank, 2);
  league.ApplyDataToGameState(*defaults);
  EXPECT_EQ(leagues->CurrentLeagueID(), "BronzeI");
  // From rank 2 the next opponent is the tamer one place up, T1, whose name is "One".
  EXPECT_EQ(leagues->GetNextBattle()->Name, "One");
}

TEST_F(BattleRecordsTest, ARecordWithoutALeagueTakesItFromItsTierAndDivision) {
  struct Case {
    Tier tier;
    Division division;
    std::string id;
  };
  // Gold IV gives SilverI, so the id is not simply the tier and division joined together.
  for (const Case& c : {Case{Tier::Gold, Division::IV, "SilverI"}, Case{Tier::Silver, Division::II, "SilverII"},
                        Case{Tier::Bronze, Division::I, "BronzeI"}}) {
    SCOPED_TRACE(c.id);
    // Going through text and back shows that a record stays without an id when saved and is still
    // resolved after reading.
    const SaveDataLeague read = Serializer::Deserialize<SaveDataLeague>(Serializer::Serialize(League({}, 1, c.tier, c.division)));
    EXPECT_EQ(read.LeagueID(), c.id);
    league.ApplyDataToGameState(read);
    EXPECT_EQ(leagues->CurrentLeagueID(), c.id);
    EXPECT_EQ(leagues->CurrentRanking(), 1);
  }
}

TEST_F(BattleRecordsTest, AnUnknownLeagueStartsOverAtTheBottomOfTheFirst) {
  // The saved rank 1 is dropped together with the unknown league; keeping it would put the player
  // at the top of the first one.
  league.ApplyDataToGameState(League("DiamondIX", 1));
  EXPECT_EQ(leagues->CurrentLeagueID(), "BronzeI");
  EXPECT_EQ(leagues->CurrentRanking(), 2);
  EXPECT_NE(leagues->GetNextBattle(), nullptr);
}

TEST_F(BattleRecordsTest, MergesKeepTheHigherLeagueAndTheSmallerRank) {
  struct Case {
    SaveDataLeague local, remote;
    std::string league;
    int rank;
  };
  // League and rank are chosen separately. In the second case SilverII comes from the local record
  // and rank 1 from the remote BronzeI record. In the last, the local record has no id, counts as
  // SilverII through its tier and division, and beats SilverI.
  const Case cases[] = {
      {League("BronzeI", 1), League("SilverI", 2), "SilverI", 1},
      {League("SilverII", 2), League("BronzeI", 1), "SilverII", 1},
      {League("SilverI", 2), League("SilverI", 2), "SilverI", 2},
      {League({}, 2, Tier::Silver, Division::II), League("SilverI", 1), "SilverII", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.league);
    // The third argument is the default record; its BronzeI does not pull any of these results
    // down.
    const SaveDataLeague merged = league.Merge(c.local, c.remote, League("BronzeI", 2));
    EXPECT_EQ(merged._currentLeagueID, c.league);
    EXPECT_EQ(merged._rank, c.rank);
  }
}

TEST_F(BattleRecordsTest, TheEarlierVersionsRankTextBecomesALeagueAndARank) {
  // The first two numbers choose the league and the third is the rank. Rank 5 is kept as read,
  // though the leagues here have only two tamers.
  const SaveDataLeague imported = league.GetDataFromLegacyLoad(LegacyTags({{"currentRankInfo", "0:0:5"}}));
  EXPECT_EQ(imported._currentLeagueID, "SilverI");
  EXPECT_EQ(imported._rank, 5);
  EXPECT_EQ(league.GetDataFromLegacyLoad(LegacyTags({{"currentRankInfo", "1:1:3"}}))._currentLeagueID, "SilverII");
  const SaveDataLeague empty = league.GetDataFromLegacyLoad(LegacyTags({{"currentRankInfo", ""}}));
  EXPECT_EQ(empty._currentLeagueID, "BronzeI");
  EXPECT_EQ(empty._rank, 2);
  // Two parts instead of three is a parse error, not a fresh start.
  EXPECT_THROW(league.GetDataFromLegacyLoad(LegacyTags({{"currentRankInfo", "0:9"}})), vorn::save::LegacyParseError);
  // Three parts are not enough either: a league number out of range is refused as well.
  EXPECT_THROW(league.GetDataFromLegacyLoad(LegacyTags({{"currentRankInfo", "7:0:1"}})), vorn::save::LegacyParseError);
}

TEST(DailyBattleRecord, ANewPlayersLastClaimIsADayAgoAndAMergeKeepsTheLatestBuilt) {
  testing_support::TestWorld world;
  vorn::save::SaveClock::SetSource([] { return platform::LocalDateTime{2027, 3, 1, 0, 30, 0}; });
  DailyProbe daily;
  const auto defaults = daily.DefaultData();
  ASSERT_TRUE(defaults);
  vorn::save::SerializableDateTime at = defaults->_serializableDateTime;
  // One calendar day before 1 March 2027 is 28 February, as 2027 is not a leap year, and the time
  // of day stays at 00:30.
  EXPECT_EQ(at.DateTime(), (platform::LocalDateTime{2027, 2, 28, 0, 30, 0}));
  SaveDataDailyBattle older, newer;
  older.SetSerializableDateTime(vorn::save::SerializableDateTime(platform::LocalDateTime{2027, 1, 1, 0, 0, 0}));
  newer.SetSerializableDateTime(vorn::save::SerializableDateTime(platform::LocalDateTime{2027, 1, 2, 0, 0, 0}));
  // Writing the field directly puts it before the 1 January of the older record, yet this record
  // must still win: the merge does not go by the date held in this field.
  newer._serializableDateTime = vorn::save::SerializableDateTime(platform::LocalDateTime{2026, 12, 24, 9, 0, 0});
  vorn::save::SerializableDateTime merged = daily.Merge(older, newer, older)._serializableDateTime;
  EXPECT_EQ(merged.DateTime(), (platform::LocalDateTime{2026, 12, 24, 9, 0, 0}));
  // The clock source is shared by the whole process, so it is put back for the tests that follow.
  vorn::save::SaveClock::ResetSource();
}

TEST(DailyBattle, OpensOnTheNextCalendarDayNotAfterTwentyFourHours) {
  using brimvale::BattlePlanner;
  struct Case {
    platform::LocalDateTime claimed, now;
    int days;
  };
  // One minute across midnight counts as a day, while nearly 24 hours within one date count as
  // none. From 28 February to 1 March is one day in 2027 but two in the leap year 2028. A clock
  // moved back gives a negative number rather than zero.
  const Case cases[] = {
      {{2027, 1, 1, 23, 59, 0}, {2027, 1, 2, 0, 0, 0}, 1},
      {{2027, 1, 1, 0, 1, 0}, {2027, 1, 1, 23, 59, 0}, 0},
      {{2027, 2, 28, 12, 0, 0}, {2027, 3, 1, 1, 0, 0}, 1},
      {{2028, 2, 28, 12, 0, 0}, {2028, 3, 1, 1, 0, 0}, 2},
      {{2026, 12, 31, 12, 0, 0}, {2027, 1, 1, 1, 0, 0}, 1},
      {{2027, 1, 5, 12, 0, 0}, {2027, 1, 4, 1, 0, 0}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.claimed.month << "/" << c.claimed.day << " -> " << c.now.month << "/" << c.now.day);
    EXPECT_EQ(BattlePlanner::CalendarDaysBetween(c.claimed, c.now), c.days);
  }
}

}  // namespace
