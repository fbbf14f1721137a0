#pragma once

#include <string>
#include <vector>

namespace brimvale {

// One league division. Tamers are listed from the bottom of the table to the top.
struct LeagueData {
  int BackgroundID = 0;
  std::string IconPath;
  std::string LeagueName;
  std::string LeagueID;
  std::string NextLeagueID;  // empty for the last league
  std::vector<std::string> Tamers;

  template <class V>
  void Fields(V& v) {
    v("BackgroundID", BackgroundID);
    v("IconPath", IconPath);
    v("LeagueName", LeagueName);
    v("LeagueID", LeagueID);
    v("NextLeagueID", NextLeagueID);
    v("Tamers", Tamers);
  }
};

// LeagueData.json
struct LeagueManagerData {
  std::string FirstLeagueID;
  std::vector<LeagueData> Leagues;

  template <class V>
  void Fields(V& v) {
    v("FirstLeagueID", FirstLeagueID);
    v("Leagues", Leagues);
  }
};

}  // namespace brimvale
