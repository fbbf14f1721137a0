#pragma once

#include <string>

#include "balance_record.h"

namespace balance {

// Draws the run as one PNG through cairo, active play time along the bottom, one panel per kind:
// gold and income (log scale), the highest level of each element, unlocks and progress counts,
// the cheapest and dearest upgrade in minutes of income (log scale, the 1 to 30 minute band
// shaded), and gems. Milestones are ticks under the first panel; days are thin vertical lines.
bool DrawCurves(const Recording& recording, const std::string& pngPath);

}  // namespace balance
