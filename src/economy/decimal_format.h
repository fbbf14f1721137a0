#pragma once

#include <string>

namespace brimvale {

// Number texts in the game's fixed "0.###" style: the value is first taken to 15 significant
// digits, then rounded half away from zero to at most `maxDecimals` decimals; trailing zeros
// are dropped and the separator is always ".".
class DecimalFormat {
 public:
  static std::string Fixed(double value, int maxDecimals);
  // One digit, a point, two decimals, "e", a sign and at least three exponent digits: 2.00e+249.
  static std::string Scientific2(double value);
};

}  // namespace brimvale
