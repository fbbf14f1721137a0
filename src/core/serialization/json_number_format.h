#pragma once

#include <string>

namespace vorn::serialization {

// Numbers as the save records have always stored them: general format with at most 15
// significant digits, exponent as E+XX / E-XX outside 1E-05 .. 1E+15, and ".0" added when
// the text would otherwise read as a whole number (3 -> "3.0", 1e20 -> "1E+20").
// Both require a finite value.
std::string FormatDouble(double value);

// Floats use the fewest digits that read back to the same float (0.1f -> "0.1", not the
// 0.100000001490116 its widened double would give), laid out like FormatDouble.
std::string FormatFloat(float value);

}  // namespace vorn::serialization
