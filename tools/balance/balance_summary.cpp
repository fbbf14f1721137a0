/*
 * Boils one recorded run down to the text of a balance report. Summarise drives it: it goes over
 * the samples and milestones in several passes, hands the separate questions to
 * LongestWithoutMilestone, GoldUseShares, LadderTimes and FirstSample, and appends the answers to
 * one string. The last sample stands for the state at the end of the run, so a recording without
 * samples gets a short report. Samples and milestones are taken to be in time order. Times are
 * seconds of active play, and days count from 0 but print from 1.
 */
#include "balance_summary.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace balance {

namespace {

std::string When(double activeSeconds, int day) {
  return fmt::format("day {} after {:.1f} h of play", day + 1, activeSeconds / 3600.0);
}

}  // namespace

std::string Reached::When() const {
  // The namespace has to be spelled out: inside the member a bare When finds the member itself,
  // which takes no arguments.
  return seen ? balance::When(activeSeconds, day) : "never";
}

Reached FirstSample(const Recording& r, const std::function<bool(const Sample&)>& test) {
  for (const Sample& s : r.samples)
    if (test(s)) return {true, s.activeSeconds, s.day};
  return {};
}

// A league milestone whose detail is not "ladder cleared" and does not contain "place" is taken as
// a promotion, so the recorder's wording decides where it lands. Promotions keep the order of the
// recording, and only the first clearing counts.
Ladder LadderTimes(const Recording& r) {
  Ladder ladder;
  for (const Milestone& m : r.milestones) {
    if (m.kind != "league") continue;
    const Reached at{true, m.activeSeconds, m.day};
    if (m.detail == "ladder cleared") {
      if (!ladder.cleared.seen) ladder.cleared = at;
    } else if (m.detail.find("place") == std::string::npos) {
      ladder.leagueReached.push_back(at);
    }
  }
  return ladder;
}

// Samples without income drop out of both counts and of the divisor: of 200 samples, 160 with
// income and 40 of those in band give an inBand of 25. When no sample has income both shares are
// 0, which avoids a division by zero.
GoldUse GoldUseShares(const Recording& r) {
  int inBand = 0, nothing = 0, counted = 0;
  for (const Sample& s : r.samples) {
    if (s.income <= 0.0) continue;
    ++counted;
    if (s.upgradesInBand > 0) ++inBand;
    if (s.upgradesOffered > 0 && s.upgradesAtMax == s.upgradesOffered) ++nothing;
  }
  if (counted == 0) return {};
  return {100.0 * inBand / counted, 100.0 * nothing / counted};
}

// Measures the gaps between neighbouring milestones, with the start of play and `end` as the outer
// edges. With milestones at 600, 4200 and 12000 s and a limit of 10800 s in a longer run, the gaps
// are 600, 3600 and a tail of 6600, so the result is 6600 s from 4200. Of equal gaps the earliest
// stays.
Stretch LongestWithoutMilestone(const Recording& r, double within) {
  if (r.samples.empty()) return {};
  const double end = std::min(within, r.samples.back().activeSeconds);
  Stretch longest;
  double last = 0.0;
  for (const Milestone& m : r.milestones) {
    // Leaving the loop here relies on the time order: nothing after this milestone can fall before
    // `end`.
    if (m.activeSeconds > end) break;
    if (m.activeSeconds - last > longest.seconds) longest = {m.activeSeconds - last, last};
    last = m.activeSeconds;
  }
  if (end - last > longest.seconds) longest = {end - last, last};
  return longest;
}

std::string Summarise(const Recording& r, const SummaryOptions& o) {
  std::string out;
  auto line = [&out](const std::string& text) { out += text + "\n"; };
  const double played = r.samples.empty() ? 0.0 : r.samples.back().activeSeconds;
  line(fmt::format("balance: {} days x {} sessions of {:g} min, seed {}: {:.1f} h of play simulated in {:.1f} s",
                   o.days, o.sessionsPerDay, o.sessionMinutes, o.seed, played / 3600.0, r.wallSeconds));
  // Everything below reads the last sample, and back() on an empty vector is undefined.
  if (r.samples.empty()) {
    line("no samples: the game never reached the field");
    return out;
  }
  const Sample& last = r.samples.back();

  // Elements and their levels.
  int elements = 0;
  for (const Milestone& m : r.milestones)
    if (m.kind == "element") line(fmt::format("element {}: {}", ++elements, When(m.activeSeconds, m.day)));
  line(fmt::format("elements unlocked at the end: {}", last.elementsUnlocked));
  std::string levels = "highest levels at the end:";
  for (const char* element : {"Grass", "Water", "Fire", "Wind"}) {
    const auto it = last.stats.find(std::string("Max") + element + "CreatureLevel");
    // The stat runs one below the level shown: a stored 4 prints as 5, and an element that is
    // absent or at 0 is left out.
    if (it != last.stats.end() && it->second > 0) levels += fmt::format(" {} {:.0f}", element, it->second + 1);
  }
  line(levels);

  // When every upgrade on offer first stood at MAX, and for how much of the play after.
  double frozenFrom = -1.0, frozenPlay = 0.0;
  for (std::size_t i = 0; i < r.samples.size(); ++i) {
    const Sample& s = r.samples[i];
    const bool frozen = s.upgradesOffered > 0 && s.upgradesAtMax == s.upgradesOffered;
    if (frozen && frozenFrom < 0.0) frozenFrom = s.activeSeconds;
    const bool wasFrozen = i > 0 && r.samples[i - 1].upgradesOffered > 0 &&
                           r.samples[i - 1].upgradesAtMax == r.samples[i - 1].upgradesOffered;
    // An interval counts only when both its ends are frozen. With samples every 60 s from 0 to
    // 180, frozen at 60 and 120, frozenPlay is 60 of the 120 s after the first freeze, or 50%.
    if (frozen && wasFrozen) frozenPlay += s.activeSeconds - r.samples[i - 1].activeSeconds;
  }
  // The floor of 1 s on the divisor covers a first freeze at the very last sample, which no play
  // follows.
  if (frozenFrom < 0.0)
    line("upgrades: never all at MAX");
  else
    line(fmt::format("upgrades: all at MAX first after {:.1f} h of play; {:.0f}% of the play after that with none "
                     "left to buy",
                     frozenFrom / 3600.0, 100.0 * frozenPlay / std::max(1.0, played - frozenFrom)));

  // Milestones.
  const Stretch early = LongestWithoutMilestone(r, 3 * 3600.0);
  const Stretch all = LongestWithoutMilestone(r, played);
  line(fmt::format("longest stretch without a milestone in the first 3 h of play: {:.1f} min (from {:.2f} h)",
                   early.seconds / 60.0, early.from / 3600.0));
  line(fmt::format("longest stretch without a milestone over the whole run: {:.1f} min (from {:.2f} h)",
                   all.seconds / 60.0, all.from / 3600.0));
  std::map<std::string, int> byKind;
  std::set<int> daysWithUnlocks;
  for (const Milestone& m : r.milestones) {
    ++byKind[m.kind];
    // A level milestone at time 0 can't make its day count by itself, though it is still in the
    // totals by kind.
    if (m.kind != "level" || m.activeSeconds > 0) daysWithUnlocks.insert(m.day);
  }
  std::string kinds = fmt::format("milestones: {}", r.milestones.size());
  for (const auto& [kind, n] : byKind) kinds += fmt::format(", {} {}", n, kind);
  line(kinds);
  line(fmt::format("days with at least one milestone: {} of {}", daysWithUnlocks.size(), o.days));

  // Gold's use: something costs between 1 and 30 minutes of the income of the moment.
  const GoldUse use = GoldUseShares(r);
  line(fmt::format("gold has a use (an upgrade costs 1 to 30 min of income): {:.0f}% of the samples; nothing left "
                   "to buy: {:.0f}%",
                   use.inBand, use.nothingLeft));

  // Gems.
  double gemTotal = 0.0;
  std::string perDay;
  for (std::size_t d = 0; d < r.gemsGainedByDay.size(); ++d) {
    gemTotal += r.gemsGainedByDay[d];
    perDay += fmt::format("{}{:.0f}", d ? " " : "", r.gemsGainedByDay[d]);
  }
  // The average divides by the days asked for, not by the entries in gemsGainedByDay, and by at
  // least 1.
  line(fmt::format("gems gained: {:.0f} in all, {:.1f} a day (by day: {}); held at the end {:.0f}", gemTotal,
                   gemTotal / std::max(1, o.days), perDay, last.gems));

  // Battles and the ladder.
  const auto stat = [&last](const char* name) {
    const auto it = last.stats.find(name);
    return it == last.stats.end() ? 0.0 : it->second;
  };
  line(fmt::format("battles: {:.0f} won, {:.0f} lost", stat("BattlesWon"), stat("BattlesLost")));
  const Ladder ladder = LadderTimes(r);
  for (std::size_t i = 0; i < ladder.leagueReached.size(); ++i)
    line(fmt::format("league {}: {}", i + 2, ladder.leagueReached[i].When()));
  if (ladder.cleared.seen)
    line(fmt::format("ladder cleared: {}", ladder.cleared.When()));
  else if (last.league > 0)
    line(fmt::format("ladder not cleared: league {} of {}, place {} at the end", last.league, last.leagues,
                     last.leaguePlace));
  else
    line("ladder: no league seen");

  if (r.remindersPlanned > 0)
    line(fmt::format("reminders: {} scheduled at the sessions' closes, {} of them due before the next session; the "
                     "soonest {:.1f} h after a close",
                     r.remindersPlanned, r.remindersWhileAway, r.soonestReminderHours));

  // The tutorial, which ends with its battle.
  const Reached battleStep = FirstSample(r, [](const Sample& s) { return s.firstBattleStepDone; });
  line(fmt::format("tutorial: first battle done after {}; {} of its {} steps done at the end",
                   battleStep.seen ? fmt::format("{:.1f} min of play", battleStep.activeSeconds / 60.0) : "never",
                   last.tutorialStepsDone, last.tutorialSteps));
  return out;
}

}  // namespace balance
