/*
 * Compares pairs of samples from a balance run to see which milestones are found between them,
 * then checks the CSV text of a whole recording. The tests build on OnTheLadder(), so each states
 * just the fields it changes, and Kinds() flattens the result to "kind:detail" text that one
 * string comparison can judge. The CSV test puts the milestones found between its two samples back
 * into the recording, splits the text with Fields() and finds cells by header name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "balance_record.h"

namespace {

using balance::MilestonesBetween;
using balance::Recording;
using balance::Sample;

// A player in the middle of the ladder: league 2 of 5, place 6.
Sample OnTheLadder() {
  Sample s;
  s.activeSeconds = 100.0;
  s.league = 2;
  s.leaguePlace = 6;
  s.leagues = 5;
  // The statistic counts from 0 and the milestone text from 1, so raising this 6 to 7 is reported
  // as "level:Fire level 8".
  s.stats["MaxFireCreatureLevel"] = 6;
  s.stats["BattlesWon"] = 12;
  return s;
}

std::string Kinds(const std::vector<balance::Milestone>& found) {
  std::string out;
  // The comma goes in front of an entry once something is already there, so no milestones give "",
  // which the quiet cases expect.
  for (const auto& m : found) out += (out.empty() ? "" : ",") + m.kind + ":" + m.detail;
  return out;
}

TEST(BalanceMilestones, NamesWhatGotBetter) {
  struct Case {
    const char* what;
    void (*change)(Sample&);
    const char* found;
  };
  const Case cases[] = {
      {"nothing", [](Sample&) {}, ""},
      {"a lost battle", [](Sample& s) { s.stats["BattlesLost"] = 1; }, ""},
      {"a new highest level, counted from 1", [](Sample& s) { s.stats["MaxFireCreatureLevel"] = 7; },
       "level:Fire level 8"},
      {"a first level of a new element", [](Sample& s) { s.stats["MaxWaterCreatureLevel"] = 1; },
       "level:Water level 2"},
      {"a place climbed", [](Sample& s) { s.leaguePlace = 5; }, "league:league 2 place 5"},
      {"a promotion to the next league's bottom", [](Sample& s) { s.league = 3, s.leaguePlace = 10; },
       "league:league 3 of 5"},
      {"an element", [](Sample& s) { s.elementsUnlocked = 2; }, "element:2 elements"},
      {"a trinket found outranks its level", [](Sample& s) { s.trinketsUnlocked = 1, s.trinketLevels = 1; },
       "trinket:1 trinkets found"},
      {"a trinket level", [](Sample& s) { s.trinketLevels = 3; }, "trinket:trinket levels 3"},
      {"a goal step", [](Sample& s) { s.achievementSteps = 4; }, "achievement:4 goal steps"},
      {"a gold rush counted by the game", [](Sample& s) { s.stats["GoldRushesPlayed"] = 1; },
       "reward:GoldRushesPlayed 1"},
      {"a gold rush entered", [](Sample& s) { s.goldRushes = 1; }, "reward:gold rush"},
      {"a round of target practice", [](Sample& s) { s.targetPractices = 1; }, "reward:target practice"},
      // Between scenes no league manager is up: its zeros are no change of the ladder.
      {"the ladder unseen", [](Sample& s) { s.league = 0, s.leaguePlace = 0; }, ""},
      // The last league's top beaten: the table starts again at its bottom.
      {"a place lost in a middle league", [](Sample& s) { s.leaguePlace = 10; }, ""},
  };
  // Each case changes a fresh copy of the baseline, so cases cannot influence one another. The
  // whole joined text is compared, so a surplus milestone fails as surely as a missing one.
  for (const Case& c : cases) {
    Sample after = OnTheLadder();
    // Ten seconds pass even in the "nothing" case: time alone must not make a milestone.
    after.activeSeconds = 110.0;
    c.change(after);
    EXPECT_EQ(Kinds(MilestonesBetween(OnTheLadder(), after)), c.found) << c.what;
  }
}

TEST(BalanceMilestones, ClearingTheLastLeagueIsTheLadderEnd) {
  Sample before = OnTheLadder();
  before.league = 5;
  before.leaguePlace = 2;
  Sample after = before;
  // Going from place 2 to 10 in league 5 of 5 means the ladder was cleared, whereas 6 to 10 in
  // league 2 of 5 gives nothing above.
  after.leaguePlace = 10;
  EXPECT_EQ(Kinds(MilestonesBetween(before, after)), "league:ladder cleared");
  // Coming back into sight after a battle scene is no promotion.
  Sample unseen = before;
  // The place stays 2, so the same jump to 10 has to be ignored because of league 0 alone.
  unseen.league = 0;
  EXPECT_EQ(Kinds(MilestonesBetween(unseen, after)), "");
}

// Splits one CSV line at the commas outside quotes.
std::vector<std::string> Fields(const std::string& line) {
  // Starting with one empty field keeps out.back() valid from the first character on.
  std::vector<std::string> out(1);
  bool quoted = false;
  for (char c : line) {
    // The quote is also appended to the field below, so an empty quoted cell comes back as two
    // quote characters.
    if (c == '"') quoted = !quoted;
    if (c == ',' && !quoted)
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

TEST(BalanceCsv, EveryRowHasEveryColumnAndItsOwnMilestones) {
  Recording r;
  Sample a = OnTheLadder();
  a.activeSeconds = 10.0;
  // This record is in the first sample alone, as BattlesLost is in the second, so the header must
  // join the names of both.
  a.records["LeagueSaveData._rank"] = 6;
  Sample b = OnTheLadder();
  b.activeSeconds = 20.0;
  b.stats["BattlesLost"] = 1;  // a statistic the first row lacks
  b.league = 3;
  b.leaguePlace = 10;
  r.samples = {a, b};
  r.milestones = balance::MilestonesBetween(a, b);
  // A second milestone at 20 s, so the last row has to put two into one cell.
  r.milestones.push_back({20.0, 20.0, 0, "level", "Fire level 7"});

  std::istringstream csv(balance::ToCsv(r));
  std::string header, first, second, extra;
  ASSERT_TRUE(std::getline(csv, header));
  ASSERT_TRUE(std::getline(csv, first));
  ASSERT_TRUE(std::getline(csv, second));
  EXPECT_FALSE(std::getline(csv, extra));

  const auto names = Fields(header);
  const auto row1 = Fields(first), row2 = Fields(second);
  ASSERT_EQ(row1.size(), names.size());
  ASSERT_EQ(row2.size(), names.size());
  const auto column = [&names](const std::string& name) {
    const auto it = std::find(names.begin(), names.end(), name);
    EXPECT_NE(it, names.end()) << name;
    return static_cast<std::size_t>(it - names.begin());
  };
  EXPECT_EQ(row1[column("stat.BattlesLost")], "");
  EXPECT_EQ(row2[column("stat.BattlesLost")], "1");
  EXPECT_EQ(row1[column("record.LeagueSaveData._rank")], "6");
  EXPECT_EQ(row2[column("league")], "3");
  EXPECT_EQ(row2[column("league_place")], "10");
  EXPECT_EQ(row1.back(), "\"\"");
  EXPECT_EQ(row2.back(), "\"league:league 3 of 5; level:Fire level 7\"");
}

}  // namespace
