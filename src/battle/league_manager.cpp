/*
 * Keeps the ladder's tables and moves the player up through them. Initialise builds the tables
 * from the data, SetLeagueInfo places the player, GetNextBattle reads the opponent from that place
 * and IncreaseRanking climbs after a win, passing to RankUp at the top. Changes of place go
 * through Refresh, which switches the background and then tells the listeners.
 */
#include "battle/league_manager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "battle/tamer_lookup.h"
#include "core/data/data_importer.h"
#include "core/scene_instance.h"

namespace brimvale::leagues {

LeagueManager* LeagueManager::Instance() { return SceneInstance<LeagueManager>::Get(); }

void LeagueManager::OnCreate() { SceneInstance<LeagueManager>::Claim(this); }
void LeagueManager::OnDestroy() { SceneInstance<LeagueManager>::Release(this); }

void LeagueManager::Initialise(const LeagueManagerData& data) {
  Leagues.clear();
  const TamerLookup& lookup = TamerLookup::Instance();
  for (const LeagueData& record : data.Leagues) {
    LeagueDivisionInfo league;
    league.ID = record.LeagueID;
    league.Name = record.LeagueName;
    league.NextLeagueID = record.NextLeagueID;
    league.BackgroundID = record.BackgroundID;
    league.Icon = record.IconPath;
    // The file lists the table from the bottom up.
    for (auto it = record.Tamers.rbegin(); it != record.Tamers.rend(); ++it)
      league.Tamers.push_back(lookup.FindTamerForID(*it));
    // The key is copied from league.ID before the record is moved in. A later record with the same
    // ID replaces the earlier one.
    Leagues[league.ID] = std::move(league);
  }
  FirstLeagueID = data.FirstLeagueID;
  // The player's place may be set before the tables are read, so the background and listeners are
  // brought up to date now.
  if (!currentLeagueID.empty()) Refresh();
}

// The pointer leads into the map, so it must not be kept across Initialise, which clears it.
const LeagueDivisionInfo* LeagueManager::GetLeague(const std::string& leagueID) const {
  const auto it = Leagues.find(leagueID);
  return it == Leagues.end() ? nullptr : &it->second;
}

int LeagueManager::TamerCount(const std::string& leagueID) const {
  const LeagueDivisionInfo* league = GetLeague(leagueID);
  return league ? static_cast<int>(league->Tamers.size()) : 0;
}

const Tamer* LeagueManager::GetNextBattle() {
  const LeagueDivisionInfo* league = GetCurrentLeague();
  if (currentRanking < 0) {
    if (!league || !league->HasNextLeague()) return nullptr;
    RankUp();
    league = GetCurrentLeague();
  }
  // currentRanking is the player's own index in the table, so the tamer just above is one less: at
  // 9 the opponent is Tamers[8], and at 1 it is the top, Tamers[0].
  const int index = currentRanking - 1;
  if (!league || index < 0 || index >= static_cast<int>(league->Tamers.size()) || !league->Tamers[index]) {
    spdlog::warn("No tamer found for rank");
    return nullptr;
  }
  return league->Tamers[index];
}

void LeagueManager::IncreaseRanking() {
  currentRanking -= 1;
  // On a promotion listeners hear twice: here with the old league and ranking 0, then from RankUp
  // with the new league.
  Refresh();
  if (currentRanking <= 0) RankUp();
}

void LeagueManager::RankUp() {
  if (currentRanking > 0) return;
  if (const LeagueDivisionInfo* league = GetCurrentLeague(); league && league->HasNextLeague())
    currentLeagueID = league->NextLeagueID;
  // The count is one past the last index, so in a table of ten the ranking becomes 10 and the
  // first opponent is Tamers[9], the bottom one.
  currentRanking = TamerCount(currentLeagueID);
  Refresh();
}

void LeagueManager::SetLeagueInfo(const std::string& currentLeague, int rank) {
  // A place below the table's bottom would leave the player without an opponent for good.
  if (const LeagueDivisionInfo* league = GetLeague(currentLeague); league && rank > TamerCount(currentLeague)) {
    // Places are counted from 1, hence the added one. The wider type keeps the largest int from
    // overflowing.
    spdlog::warn("Saved league place {} is below the bottom of {}; starting at its bottom", static_cast<long long>(rank) + 1,
                 currentLeague);
    rank = TamerCount(currentLeague);
  }
  currentRanking = rank;
  currentLeagueID = currentLeague;
  if (rank <= 0) RankUp();
  Refresh();
}

std::optional<std::string> LeagueManager::CompareLeagues(const std::string& league1, const std::string& league2) const {
  // Walk up from the bottom: the one met last is the higher. An ID that is not on the ladder
  // (a record of another build) loses to one that is, rather than taking the player off it.
  std::optional<std::string> higher;
  std::string id = FirstLeagueID;
  // The step limit ends the walk even if the next-league IDs of the data form a circle.
  for (std::size_t steps = 0; steps <= Leagues.size(); ++steps) {
    const LeagueDivisionInfo* league = GetLeague(id);
    if (!league) break;
    if (league->ID == league1 || league->ID == league2) higher = league->ID;
    if (!league->HasNextLeague()) break;
    id = league->NextLeagueID;
  }
  return higher;
}

void LeagueManager::Refresh() {
  if (backgroundManager)
    if (const LeagueDivisionInfo* league = GetCurrentLeague()) backgroundManager(league->BackgroundID);
  OnLeagueChanged.Invoke();
}

}  // namespace brimvale::leagues

BRIMVALE_DATA_APPLIER(brimvale::DataApplyStep::LeagueManager, "LeagueManager", [](const brimvale::DataApplyContext& c) {
  if (auto* leagues = brimvale::leagues::LeagueManager::Instance()) leagues->Initialise(c.data.storedLeagueData);
})
