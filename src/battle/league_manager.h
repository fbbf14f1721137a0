#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "battle/league_division_info.h"
#include "core/data/league_manager_data.h"
#include "engine/component.h"
#include "engine/event.h"

namespace brimvale::leagues {

// The ladder of leagues and the player's place on it. The player stands at place
// currentRanking + 1 of the current league's table and fights the tamer just above; a win
// climbs one place, beating the top tamer promotes to the bottom of the next league. Losses
// change nothing. The last league has no next league: passing its top leaves no opponent.
class LeagueManager : public engine::Component {
 public:
  static LeagueManager* Instance();

  std::map<std::string, LeagueDivisionInfo> Leagues;
  std::string FirstLeagueID;

  // Raised whenever the place or the league changes (the table and the field's background follow).
  engine::Event<> OnLeagueChanged;
  // The field's background switcher, by the league's BackgroundID; optional.
  std::function<void(int backgroundId)> backgroundManager;

  const std::string& CurrentLeagueID() const { return currentLeagueID; }
  int CurrentRanking() const { return currentRanking; }

  void Initialise(const LeagueManagerData& data);
  const LeagueDivisionInfo* GetCurrentLeague() const { return GetLeague(currentLeagueID); }
  const LeagueDivisionInfo* GetLeague(const std::string& leagueID) const;
  // The next opponent, or null at the end of the ladder or at an empty place (logged).
  const Tamer* GetNextBattle();
  void IncreaseRanking();
  void RankUp();
  void SetLeagueInfo(const std::string& currentLeague, int rank);
  // The later of the two on the ladder; none when neither is on it.
  std::optional<std::string> CompareLeagues(const std::string& league1, const std::string& league2) const;
  int TamerCount(const std::string& leagueID) const;

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Refresh();

  std::string currentLeagueID;
  int currentRanking = 9;
};

}  // namespace brimvale::leagues
