/*
 * Compares neighbouring samples to name the milestones between them, and writes a whole recording
 * out as CSV. A milestone takes its times from the later sample, and ToCsv relies on that to put
 * it on the row where it was first seen. Both parts treat statistics as an open set of names, so a
 * new one gets a column without a change here, but becomes a milestone only if its name matches
 * one of the patterns.
 */
#include "balance_record.h"

#include <fmt/format.h>

#include <set>

namespace balance {

namespace {

bool Names(const std::string& stat, std::initializer_list<const char*> words) {
  for (const char* word : words)
    if (stat.find(word) != std::string::npos) return true;
  return false;
}

Milestone At(const Sample& s, std::string kind, std::string detail) {
  return {s.activeSeconds, s.calendarSeconds, s.day, std::move(kind), std::move(detail)};
}

}  // namespace

// A statistic missing from the earlier sample counts as 0, and only rises are considered.
// "MaxFireCreatureLevel" has 20 characters; taking off 3 for "Max" and 13 for "CreatureLevel"
// leaves "Fire", and a rise to 6 reads "Fire level 7". The ladder tests need a known earlier
// league, so its first appearance is no promotion.
std::vector<Milestone> MilestonesBetween(const Sample& before, const Sample& after) {
  std::vector<Milestone> found;
  for (const auto& [name, value] : after.stats) {
    const auto was = before.stats.find(name);
    const double old = was == before.stats.end() ? 0.0 : was->second;
    // The name tests below form one chain, so a statistic gives at most one milestone even if it
    // matches several patterns.
    if (value <= old) continue;
    // "MaxFireCreatureLevel" holds the highest 0-based level reached.
    if (name.rfind("Max", 0) == 0 && Names(name, {"CreatureLevel"}))
      found.push_back(At(after, "level", fmt::format("{} level {}", name.substr(3, name.size() - 16), value + 1)));
    else if (Names(name, {"League", "Promotion"}))
      found.push_back(At(after, "league", fmt::format("{} {}", name, value)));
    else if (Names(name, {"GoldRush", "Minigame"}))
      found.push_back(At(after, "reward", fmt::format("{} {}", name, value)));
  }
  // The ladder: a win climbs a place (a smaller number), beating a league's top promotes to the
  // next league's bottom, and beating the last league's top starts its table again.
  if (before.league > 0 && after.league > before.league)
    found.push_back(At(after, "league", fmt::format("league {} of {}", after.league, after.leagues)));
  else if (before.league > 0 && after.league == before.league && after.leaguePlace < before.leaguePlace)
    found.push_back(At(after, "league", fmt::format("league {} place {}", after.league, after.leaguePlace)));
  else if (before.league > 0 && after.league == before.league && after.league == after.leagues &&
           after.leaguePlace > before.leaguePlace)
    found.push_back(At(after, "league", "ladder cleared"));
  if (after.goldRushes > before.goldRushes) found.push_back(At(after, "reward", "gold rush"));
  if (after.targetPractices > before.targetPractices) found.push_back(At(after, "reward", "target practice"));
  if (after.elementsUnlocked > before.elementsUnlocked)
    found.push_back(At(after, "element", fmt::format("{} elements", after.elementsUnlocked)));
  // A find comes with a rise in the level sum, so the level message is kept for rises without a
  // find.
  if (after.trinketsUnlocked > before.trinketsUnlocked)
    found.push_back(At(after, "trinket", fmt::format("{} trinkets found", after.trinketsUnlocked)));
  else if (after.trinketLevels > before.trinketLevels)
    found.push_back(At(after, "trinket", fmt::format("trinket levels {}", after.trinketLevels)));
  if (after.achievementSteps > before.achievementSteps)
    found.push_back(At(after, "achievement", fmt::format("{} goal steps", after.achievementSteps)));
  return found;
}

// Needs samples and milestones in order of active time, as the milestones are handed out in a
// single pass over the rows.
std::string ToCsv(const Recording& recording) {
  // Names are gathered over all samples first, since a statistic may turn up late in the run. The
  // sets keep them sorted and free of duplicates, which fixes the column order for header and rows
  // alike.
  std::set<std::string> stats, records;
  for (const Sample& s : recording.samples) {
    for (const auto& [name, v] : s.stats) stats.insert(name);
    for (const auto& [name, v] : s.records) records.insert(name);
  }
  std::string out =
      "active_s,calendar_s,day,session,gold,gems,income_per_s,cheapest_upgrade_min,dearest_upgrade_min,"
      "upgrades_at_max,upgrades_offered,upgrades_in_band,elements_unlocked,trinket_levels,trinkets_unlocked,"
      "achievement_steps,league,league_place,tutorial_steps_done,gold_rushes,target_practices";
  for (const auto& name : stats) out += ",stat." + name;
  for (const auto& name : records) out += ",record." + name;
  out += ",milestones\n";
  std::size_t next = 0;
  for (const Sample& s : recording.samples) {
    out += fmt::format("{:.1f},{:.0f},{},{},{:.6g},{:.0f},{:.6g},{:.4g},{:.4g},{},{},{},{},{},{},{},{},{},{},{},{}",
                       s.activeSeconds, s.calendarSeconds, s.day, s.session, s.gold, s.gems, s.income,
                       s.cheapestMinutes, s.dearestMinutes, s.upgradesAtMax, s.upgradesOffered, s.upgradesInBand,
                       s.elementsUnlocked, s.trinketLevels, s.trinketsUnlocked, s.achievementSteps, s.league,
                       s.leaguePlace, s.tutorialStepsDone, s.goldRushes, s.targetPractices);
    for (const auto& name : stats) {
      const auto it = s.stats.find(name);
      // A name this sample lacks leaves an empty cell, which keeps the later columns aligned and
      // differs from a recorded 0.
      out += it == s.stats.end() ? "," : fmt::format(",{:.6g}", it->second);
    }
    for (const auto& name : records) {
      const auto it = s.records.find(name);
      out += it == s.records.end() ? "," : fmt::format(",{:.6g}", it->second);
    }
    // The milestones reached since the previous row, as "kind:detail" joined by "; ".
    std::string marks;
    // next is never reset, so each milestone is written once, on the first row whose time reaches
    // it.
    while (next < recording.milestones.size() && recording.milestones[next].activeSeconds <= s.activeSeconds) {
      if (!marks.empty()) marks += "; ";
      marks += recording.milestones[next].kind + ":" + recording.milestones[next].detail;
      ++next;
    }
    // The quotes keep a comma inside a detail from splitting the column.
    out += ",\"" + marks + "\"\n";
  }
  return out;
}

}  // namespace balance
