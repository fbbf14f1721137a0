#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::save {

// A legacy value that does not have the form its handler expects.
class LegacyParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The pieces of the earlier versions' separated texts ("1,2:3,4"), and their numbers.
// Numbers are read in the invariant culture, with surrounding blanks allowed.
struct LegacyText {
  enum class Empty { Keep, Skip };

  static std::vector<std::string> Split(std::string_view text, char separator, Empty empty = Empty::Keep);
  // Split, demanding exactly `count` pieces.
  static std::vector<std::string> SplitExactly(std::string_view text, char separator, std::size_t count);

  // Throw LegacyParseError naming the text that is not a number of the kind.
  static int ToInt(std::string_view text);
  static double ToDouble(std::string_view text);
  static float ToFloat(std::string_view text);
  // "True"/"False" in any letter case; anything else throws.
  static bool ToBool(std::string_view text);

  // The value, or `fallback` when the text is not of the kind.
  static int ToIntOr(std::string_view text, int fallback);
  static double ToDoubleOr(std::string_view text, double fallback);
  static float ToFloatOr(std::string_view text, float fallback);
  static bool ToBoolOr(std::string_view text, bool fallback);
};

}  // namespace vorn::save
