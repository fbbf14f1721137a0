#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "balance_record.h"

namespace balance {

struct SummaryOptions {
  int days = 0;
  std::size_t sessionsPerDay = 0;
  double sessionMinutes = 0.0;
  std::uint64_t seed = 0;
};

// The figures a designer checks against the pacing goals, as lines of text.
std::string Summarise(const Recording& recording, const SummaryOptions& options);

// The longest stretch of active play, within the first `withinSeconds`, that passes without a
// milestone; in seconds, with where it starts.
struct Stretch {
  double seconds = 0.0;
  double from = 0.0;
};
Stretch LongestWithoutMilestone(const Recording& recording, double withinSeconds);

// When something first happened, in play time and calendar day.
struct Reached {
  bool seen = false;
  double activeSeconds = 0.0;
  int day = 0;
  std::string When() const;  // "day 3 after 1.2 h of play", or "never"
};
Reached FirstSample(const Recording& recording, const std::function<bool(const Sample&)>& test);

// Each promotion in ladder order (the second league first) and the first clearing of the last
// league's table.
struct Ladder {
  std::vector<Reached> leagueReached;
  Reached cleared;
};
Ladder LadderTimes(const Recording& recording);

// Shares of the samples with income, in percent: with an upgrade costing 1 to 30 minutes of the
// income of the moment, and with every upgrade on offer at MAX.
struct GoldUse {
  double inBand = 0.0;
  double nothingLeft = 0.0;
};
GoldUse GoldUseShares(const Recording& recording);

}  // namespace balance
