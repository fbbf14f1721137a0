/*
 * Checks how stored tamers become opponents and how the player climbs the leagues. The Ladder
 * fixture fills a shared tamer lookup and a league manager with three small leagues; its tests set
 * a league and a rank, win with IncreaseRanking, and read the next opponent. A rank counts places
 * from the top, so it falls with each win, and a win at rank 1 leads to the bottom of the next
 * league if there is one.
 */
#include <gtest/gtest.h>

#include "battle/league_manager.h"
#include "battle/tamer.h"
#include "battle/tamer_lookup.h"
#include "battle_fixture.h"
#include "engine/render/sprite_renderer.h"
#include "ui/transitions/background_swapper.h"

namespace {

using brimvale::BattleRewardType;
using brimvale::ElementType;
using brimvale::TamerData;
using brimvale::leagues::LeagueManager;

TEST(TamerFromData, FillsMissingElementsWithGrassAndLowersLevelsToTheLast) {
  battle_testing::LoadGameData();
  const auto& progression = *brimvale::ProgressionData::Instance();
  const int last = progression.GetNumberOfLevels(ElementType::Fire) - 1;
  // The first list holds levels and the second elements. Level 99 is lowered to the last index,
  // the third level has no element and becomes Grass, and 0 gold leaves only the gem and potion
  // rewards.
  const auto tamer = brimvale::Tamer::FromData({"T", "Tess", {1, 99, 2}, {2, 2}, 0.0, 5.0, 1.0}, progression);
  ASSERT_EQ(tamer.Dragons.size(), 3u);
  EXPECT_EQ(tamer.Dragons[0], (brimvale::BasicCreatureInfo{1, ElementType::Fire}));
  EXPECT_EQ(tamer.Dragons[1], (brimvale::BasicCreatureInfo{last, ElementType::Fire}));
  EXPECT_EQ(tamer.Dragons[2], (brimvale::BasicCreatureInfo{2, ElementType::Grass}));
  ASSERT_EQ(tamer.Rewards.size(), 2u) << "no gold reward for 0 gold";
  EXPECT_EQ(tamer.Rewards[0].reward, BattleRewardType::Gem);
  EXPECT_EQ(tamer.Rewards[1].reward, BattleRewardType::Potion);
}

// A ladder of two leagues of three tamers and a last league with one empty place.
class Ladder : public ::testing::Test {
 protected:
  Ladder() {
    battle_testing::LoadGameData();
    brimvale::TamerDictionaryData tamers;
    for (const char* id : {"A1", "A2", "A3", "B1", "B2", "B3", "C1"})
      tamers.Tamers.push_back({id, std::string("Tamer ") + id, {0}, {0}, 100.0, 0.0, 0.0});
    brimvale::TamerLookup::Instance().Initialise(tamers);
    brimvale::LeagueManagerData data;
    data.FirstLeagueID = "A";
    // Tamers are listed from the bottom up: rank 3 of 3 picks index 3 - 3 = 0, which is A1, and
    // rank 1 picks index 2, A3. Gone is not in the lookup, and the empty next league ID marks C as
    // the last.
    data.Leagues = {{0, "icon", "League A", "A", "B", {"A1", "A2", "A3"}},
                    {1, "icon", "League B", "B", "C", {"B1", "B2", "B3"}},
                    {2, "icon", "League C", "C", "", {"Gone", "C1"}}};
    leagues.Initialise(data);
  }
  std::string Next() {
    const brimvale::Tamer* tamer = leagues.GetNextBattle();
    return tamer ? tamer->Name : "<none>";
  }

  testing_support::TestWorld world;
  LeagueManager& leagues = economy_tests::Spawn<LeagueManager>("Leagues");
};

TEST_F(Ladder, ANewPlayerClimbsOnePlacePerWinAndIsPromotedAtTheTop) {
  leagues.SetLeagueInfo("A", leagues.TamerCount("A"));
  EXPECT_EQ(Next(), "Tamer A1") << "the bottom of the table first";
  leagues.IncreaseRanking();
  EXPECT_EQ(Next(), "Tamer A2");
  leagues.IncreaseRanking();
  EXPECT_EQ(Next(), "Tamer A3");
  // This win is made at rank 1, so it moves the player to B at rank 3, the number of its tamers.
  leagues.IncreaseRanking();
  EXPECT_EQ(leagues.CurrentLeagueID(), "B");
  EXPECT_EQ(leagues.CurrentRanking(), 3);
  EXPECT_EQ(Next(), "Tamer B1");
}

TEST_F(Ladder, TheLastLeaguesEmptyPlaceAndItsEndLeaveNoOpponent) {
  leagues.SetLeagueInfo("C", 2);
  EXPECT_EQ(Next(), "<none>") << "the place of an unknown tamer is empty";
  EXPECT_TRUE(world.LogContains("No tamer found for rank"));
  leagues.SetLeagueInfo("C", 1);
  EXPECT_EQ(Next(), "Tamer C1");
  leagues.IncreaseRanking();
  EXPECT_EQ(leagues.CurrentLeagueID(), "C") << "no league above the last";
  EXPECT_FALSE(leagues.GetCurrentLeague()->HasNextLeague());
}

TEST_F(Ladder, ASavedRankOfNoneLeftPromotesAtOnce) {
  // Rank 0 means that no place is left to beat; the promotion happens inside SetLeagueInfo,
  // without a further win.
  leagues.SetLeagueInfo("A", 0);
  EXPECT_EQ(leagues.CurrentLeagueID(), "B");
  EXPECT_EQ(leagues.CurrentRanking(), 3);
}

TEST_F(Ladder, ASavedPlaceBelowTheBottomStartsAtTheBottom) {
  leagues.SetLeagueInfo("A", 2147483647);
  EXPECT_EQ(leagues.CurrentRanking(), 3);
  EXPECT_EQ(Next(), "Tamer A1");
}

TEST_F(Ladder, TheFieldsBackgroundFollowsTheLeagueAndKeepsItsLastPicturePastThePictures) {
  auto& picture = economy_tests::Spawn<engine::SpriteRenderer>("Meadow");
  auto& swapper = picture.gameObject().AddComponent<brimvale::BackgroundSwapper>();
  swapper.backgroundImages = {"art/backgrounds/background_0.svg", "art/backgrounds/background_1.svg"};
  swapper.backgroudRenderer = &picture;
  // The callback is set before the first SetLeagueInfo, so that call already reaches it. It gets
  // the league's number: 0 and 1 match the two pictures, while C passes 2, which has none, and the
  // swapper stays at 1.
  leagues.backgroundManager = [&swapper](int id) { swapper.SetBackground(id); };

  leagues.SetLeagueInfo("B", 1);
  EXPECT_EQ(picture.sprite, "art/backgrounds/background_1.svg") << "a saved league shows its picture";
  leagues.SetLeagueInfo("A", 3);
  EXPECT_EQ(picture.sprite, "art/backgrounds/background_0.svg");
  leagues.SetLeagueInfo("B", 1);
  leagues.IncreaseRanking();  // promoted to C, whose picture is not shipped
  ASSERT_EQ(leagues.CurrentLeagueID(), "C");
  EXPECT_EQ(picture.sprite, "art/backgrounds/background_1.svg");
  EXPECT_EQ(swapper.current, 1);
}

TEST_F(Ladder, CompareLeaguesKeepsTheHigherInEitherOrder) {
  EXPECT_EQ(leagues.CompareLeagues("A", "B"), "B");
  EXPECT_EQ(leagues.CompareLeagues("B", "A"), "B");
  EXPECT_EQ(leagues.CompareLeagues("C", "C"), "C");
  EXPECT_EQ(leagues.CompareLeagues("B", "Elsewhere"), "B") << "an unknown league does not win";
  // The result is empty only when neither league is known.
  EXPECT_EQ(leagues.CompareLeagues("X", "Y"), std::nullopt);
}

TEST_F(Ladder, TheLookupKeepsItsFirstData) {
  brimvale::TamerDictionaryData other;
  other.Tamers.push_back({"A1", "Someone Else", {0}, {0}, 0.0, 0.0, 0.0});
  // The fixture's constructor has already filled the lookup, so this second call must change
  // nothing.
  brimvale::TamerLookup::Instance().Initialise(other);
  EXPECT_EQ(brimvale::TamerLookup::Instance().FindTamerForID("A1")->Name, "Tamer A1");
  EXPECT_EQ(brimvale::TamerLookup::Instance().FindTamerForID("Nobody"), nullptr);
  EXPECT_TRUE(world.LogContains("Tamer does not exist in dictionary."));
}

}  // namespace
