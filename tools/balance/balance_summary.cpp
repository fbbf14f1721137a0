#include "balance_summary.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

namespace balance {

namespace {

std::string When(double activeSeconds, int day) {
  return fmt::format("day {} after {:.1f} h of play", day + 1, activeSeconds / 3600.0);
}

bool IsLeagueName(const std::string& name) {
  return name.find("League") != std::string::npos || name.find("Promotion") != std::string::npos;
}

}  // namespace

Stretch LongestWithoutMilestone(const Recording& r, double within) {
  if (r.samples.empty()) return {};
  const double end = std::min(within, r.samples.back().activeSeconds);
  Stretch longest;
  double last = 0.0;
  for (const Milestone& m : r.milestones) {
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
    if (frozen && wasFrozen) frozenPlay += s.activeSeconds - r.samples[i - 1].activeSeconds;
  }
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
    if (m.kind != "level" || m.activeSeconds > 0) daysWithUnlocks.insert(m.day);
  }
  std::string kinds = fmt::format("milestones: {}", r.milestones.size());
  for (const auto& [kind, n] : byKind) kinds += fmt::format(", {} {}", n, kind);
  line(kinds);
  line(fmt::format("days with at least one milestone: {} of {}", daysWithUnlocks.size(), o.days));

  // Gold's use: something costs between 1 and 30 minutes of the income of the moment.
  int inBand = 0, nothing = 0, tooCheap = 0, counted = 0;
  for (const Sample& s : r.samples) {
    if (s.income <= 0.0) continue;
    ++counted;
    if (s.cheapestMinutes < 0.0)
      ++nothing;
    else if (s.dearestMinutes < 1.0)
      ++tooCheap;
    else if (s.cheapestMinutes <= 30.0)
      ++inBand;
  }
  const auto share = [counted](int n) { return counted ? 100.0 * n / counted : 0.0; };
  line(fmt::format("gold has a use (an upgrade costs 1 to 30 min of income): {:.0f}% of the samples; everything "
                   "under a minute: {:.0f}%; nothing left to buy: {:.0f}%",
                   share(inBand), share(tooCheap), share(nothing)));

  // Gems.
  double gemTotal = 0.0;
  std::string perDay;
  for (std::size_t d = 0; d < r.gemsGainedByDay.size(); ++d) {
    gemTotal += r.gemsGainedByDay[d];
    perDay += fmt::format("{}{:.0f}", d ? " " : "", r.gemsGainedByDay[d]);
  }
  line(fmt::format("gems gained: {:.0f} in all, {:.1f} a day (by day: {}); held at the end {:.0f}", gemTotal,
                   gemTotal / std::max(1, o.days), perDay, last.gems));

  // Battles and leagues, read from whatever the game tracks.
  const auto stat = [&last](const char* name) {
    const auto it = last.stats.find(name);
    return it == last.stats.end() ? 0.0 : it->second;
  };
  line(fmt::format("battles: {:.0f} won, {:.0f} lost", stat("BattlesWon"), stat("BattlesLost")));
  bool anyLeague = false;
  for (const auto& [name, value] : last.stats)
    if (IsLeagueName(name)) {
      anyLeague = true;
      line(fmt::format("league statistic {}: {:g} at the end", name, value));
    }
  // Records are read as each session closes: the first session's values show the tutorial's
  // and the first battles' progress, the last ones where the run ended.
  const Sample* firstClose = nullptr;
  for (const Sample& s : r.samples)
    if (!s.records.empty()) {
      firstClose = &s;
      break;
    }
  for (const auto& [name, value] : last.records) {
    if (IsLeagueName(name) || name.find("Place") != std::string::npos || name.find("Rank") != std::string::npos)
      anyLeague = true;
    const auto early = firstClose ? firstClose->records.find(name) : last.records.end();
    line(fmt::format("record {}: {:g} after the first session, {:g} at the end", name,
                     firstClose && early != firstClose->records.end() ? early->second : 0.0, value));
  }
  for (const Milestone& m : r.milestones)
    if (m.kind == "league") line(fmt::format("league: {} ({})", m.detail, When(m.activeSeconds, m.day)));
  if (!anyLeague) line("leagues: none in this build (no league statistic or stored league record found)");
  return out;
}

}  // namespace balance
