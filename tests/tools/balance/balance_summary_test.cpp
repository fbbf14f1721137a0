/*
 * Checks the figures drawn from a finished recording: the longest wait without a milestone, ladder
 * progress, use of gold, the first sample that meets a condition, and the summary text. The
 * recordings are built by hand from At(), Mark() and PlayedUntil(), so each expected figure can be
 * worked out from a few round times.
 */
#include <gtest/gtest.h>

#include "balance_summary.h"

namespace {

using balance::Milestone;
using balance::Recording;
using balance::Sample;

Sample At(double activeSeconds) {
  Sample s;
  s.activeSeconds = activeSeconds;
  // An income above zero makes the sample count in the gold shares; the gold test clears it for
  // one sample to show the difference.
  s.income = 10.0;
  return s;
}

Milestone Mark(double activeSeconds, std::string kind = "level", std::string detail = "Grass level 2", int day = 0) {
  return {activeSeconds, activeSeconds, day, std::move(kind), std::move(detail)};
}

// Play from 0 to `end` seconds, sampled every 10 s.
Recording PlayedUntil(double end) {
  Recording r;
  // The end is included: 600 gives 61 samples, and sample i lies at i * 10 seconds.
  for (double t = 0.0; t <= end; t += 10.0) r.samples.push_back(At(t));
  return r;
}

TEST(BalanceSummary, LongestStretchCountsTheStartTheEndAndOnlyTheWindow) {
  struct Case {
    const char* what;
    std::vector<double> marks;
    double within;
    double seconds, from;
  };
  const Case cases[] = {
      {"no milestone at all", {}, 1000.0, 600.0, 0.0},
      {"the wait for the first one", {300.0, 350.0}, 1000.0, 300.0, 0.0},
      {"a stretch between two", {50.0, 100.0, 400.0, 500.0}, 1000.0, 300.0, 100.0},
      {"the run ends in a stretch", {100.0, 200.0}, 1000.0, 400.0, 200.0},
      // A window shorter than the play: what follows it is not counted.
      {"cut at the window", {100.0, 550.0}, 300.0, 200.0, 100.0},
      {"two at once", {200.0, 200.0, 250.0}, 1000.0, 350.0, 250.0},
  };
  for (const Case& c : cases) {
    Recording r = PlayedUntil(600.0);
    for (double t : c.marks) r.milestones.push_back(Mark(t));
    // The stretch runs between neighbouring marks, with the start of play and the earlier of
    // window and last sample as outer bounds. Marks 100 and 550 in a window of 300 give 100 to
    // 300, so 200 seconds from 100; the mark at 550 plays no part.
    const auto stretch = balance::LongestWithoutMilestone(r, c.within);
    EXPECT_DOUBLE_EQ(stretch.seconds, c.seconds) << c.what;
    EXPECT_DOUBLE_EQ(stretch.from, c.from) << c.what;
  }
  EXPECT_DOUBLE_EQ(balance::LongestWithoutMilestone(Recording{}, 100.0).seconds, 0.0);
}

TEST(BalanceSummary, LadderTakesPromotionsInOrderAndTheFirstClearing) {
  Recording r = PlayedUntil(100.0);
  r.milestones = {Mark(10, "league", "league 1 place 9"), Mark(20, "league", "league 2 of 3", 0),
                  Mark(30, "league", "league 2 place 9"), Mark(40, "league", "league 3 of 3", 1),
                  Mark(50, "league", "ladder cleared", 2), Mark(60, "league", "ladder cleared", 3),
                  Mark(70, "element", "2 elements")};
  const auto ladder = balance::LadderTimes(r);
  // Details of the form "league 2 of 3" count as promotions and "league 2 place 9" does not, which
  // leaves the marks at 20 and 40.
  ASSERT_EQ(ladder.leagueReached.size(), 2u);
  EXPECT_DOUBLE_EQ(ladder.leagueReached[0].activeSeconds, 20.0);
  EXPECT_EQ(ladder.leagueReached[1].day, 1);
  ASSERT_TRUE(ladder.cleared.seen);
  EXPECT_DOUBLE_EQ(ladder.cleared.activeSeconds, 50.0);
  // Days are stored from 0 and shown from 1, so day 2 reads "day 3"; 50 seconds round to 0.0
  // hours.
  EXPECT_EQ(ladder.cleared.When(), "day 3 after 0.0 h of play");
  EXPECT_FALSE(balance::LadderTimes(PlayedUntil(10.0)).cleared.seen);
  EXPECT_EQ(balance::LadderTimes(PlayedUntil(10.0)).cleared.When(), "never");
}

TEST(BalanceSummary, GoldUseCountsOnlySamplesWithIncome) {
  Recording r;
  Sample before = At(0.0);
  before.income = 0.0;  // before the first dragon: no income, no verdict
  Sample useful = At(10.0);
  useful.upgradesInBand = 2;
  useful.upgradesOffered = 3;
  Sample tooDear = At(20.0);
  tooDear.upgradesOffered = 3;
  Sample allMax = At(30.0);
  allMax.upgradesOffered = 3;
  allMax.upgradesAtMax = 3;
  r.samples = {before, useful, tooDear, allMax};
  const auto use = balance::GoldUseShares(r);
  // Without the first sample three remain. One has an upgrade in band, one has all its upgrades at
  // maximum, and the one that is too dear adds to neither share.
  EXPECT_NEAR(use.inBand, 100.0 / 3.0, 1e-9);
  EXPECT_NEAR(use.nothingLeft, 100.0 / 3.0, 1e-9);
  // With no samples there is nothing to divide by, and the share must still come out as 0.
  EXPECT_DOUBLE_EQ(balance::GoldUseShares(Recording{}).inBand, 0.0);
}

TEST(BalanceSummary, FirstSampleFindsTheTutorialsEnd) {
  Recording r = PlayedUntil(100.0);
  r.samples[4].firstBattleStepDone = true;
  r.samples[4].day = 0;
  // A later match as well, so that taking the last one instead of the first would show.
  r.samples[7].firstBattleStepDone = true;
  const auto done = balance::FirstSample(r, [](const Sample& s) { return s.firstBattleStepDone; });
  ASSERT_TRUE(done.seen);
  EXPECT_DOUBLE_EQ(done.activeSeconds, 40.0);
  EXPECT_FALSE(balance::FirstSample(r, [](const Sample& s) { return s.league > 0; }).seen);
}

TEST(BalanceSummary, SaysWhereTheLadderStandsWhenItIsNotCleared) {
  Recording r = PlayedUntil(100.0);
  // The ladder standing is set on the last sample alone, which is where the summary has to take it
  // from.
  r.samples.back().league = 3;
  r.samples.back().leagues = 5;
  r.samples.back().leaguePlace = 4;
  r.samples.back().stats = {{"BattlesWon", 21}, {"BattlesLost", 2}};
  const std::string text = balance::Summarise(r, {1, 3, 10.0, 7});
  EXPECT_NE(text.find("battles: 21 won, 2 lost"), std::string::npos) << text;
  EXPECT_NE(text.find("ladder not cleared: league 3 of 5, place 4 at the end"), std::string::npos) << text;
  // No sample has the battle step done, so the time is worded as "never".
  EXPECT_NE(text.find("tutorial: first battle done after never"), std::string::npos) << text;
}

}  // namespace
