#pragma once

#include <array>
#include <string>
#include <string_view>

namespace brimvale {

// The one number format for shown currency amounts: thousands steps with a suffix, at most
// four characters of number, scientific notation beyond the last suffix.
class CurrencyFormat {
 public:
  static constexpr std::size_t kSuffixCount = 83;
  static const std::array<std::string_view, kSuffixCount> suffix;

  static std::string ToString(double value);
  // Divides by 1000 while at least 1000, in double precision step by step, and returns the
  // number of divisions; kSuffixCount when the table runs out.
  static std::size_t DivideIntoRange(double& v);
};

}  // namespace brimvale
