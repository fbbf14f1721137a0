#pragma once

#include <string>
#include <vector>

#include "battle/tamer.h"

namespace brimvale::leagues {

// One league of the ladder. Tamers[0] is the top of its table (place 1); an unknown tamer ID
// of the data leaves an empty place (null).
struct LeagueDivisionInfo {
  std::string ID;
  std::string Name;
  std::string NextLeagueID;
  int BackgroundID = 0;
  std::string Icon;
  std::vector<const Tamer*> Tamers;

  bool HasNextLeague() const { return !NextLeagueID.empty(); }
};

}  // namespace brimvale::leagues
