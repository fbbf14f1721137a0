#pragma once

#include <cstdint>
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

}  // namespace balance
