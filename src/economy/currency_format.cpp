#include "economy/currency_format.h"

#include <algorithm>
#include <cmath>

#include "economy/decimal_format.h"

namespace brimvale {

const std::array<std::string_view, CurrencyFormat::kSuffixCount> CurrencyFormat::suffix = {
    "",   "k",  "m",  "b",  "t",
    "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",  "L",  "M",
    "N",  "O",  "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",
    "AA", "AB", "AC", "AD", "AE", "AF", "AG", "AH", "AI", "AJ", "AK", "AL", "AM",
    "AN", "AO", "AP", "AQ", "AR", "AS", "AT", "AU", "AV", "AW", "AX", "AY", "AZ",
    "BA", "BB", "BC", "BD", "BE", "BF", "BG", "BH", "BI", "BJ", "BK", "BL", "BM",
    "BN", "BO", "BP", "BQ", "BR", "BS", "BT", "BU", "BV", "BW", "BX", "BY", "BZ",
};

namespace {

// 1000^i, only to guess the number of divisions.
const std::array<double, CurrencyFormat::kSuffixCount + 1> kThousands = [] {
  std::array<double, CurrencyFormat::kSuffixCount + 1> powers{};
  for (std::size_t i = 0; i < powers.size(); ++i) powers[i] = std::pow(10.0, 3.0 * static_cast<double>(i));
  return powers;
}();

// Where the text could change between two values a few units in the last place apart: next to
// a suffix step or a rounding half at the third decimal.
bool NearTextBoundary(double v) {
  const double thousandths = v * 1000.0;
  const double fraction = thousandths - std::floor(thousandths);
  return v < 1.000001 || v > 999.999 || std::fabs(fraction - 0.5) < 1e-6;
}

}  // namespace

std::size_t CurrencyFormat::DivideIntoRange(double& v) {
  const double value = v;
  if (value >= 1000.0 && value < kThousands[kSuffixCount - 1] * 1000.0) {
    // One division instead of up to 82: the result can differ from the step-by-step quotient
    // only in its last bits, which shows only next to a boundary, and there the steps are taken.
    int binaryExponent = 0;
    std::frexp(value, &binaryExponent);
    auto guess = static_cast<std::size_t>(std::max(0.0, (binaryExponent - 1) * 0.30102999566398120 / 3.0));
    while (guess + 1 < kThousands.size() && value >= kThousands[guess + 1]) ++guess;
    while (guess > 0 && value < kThousands[guess]) --guess;
    const double quotient = value / kThousands[guess];
    if (guess < kSuffixCount && !NearTextBoundary(quotient)) {
      v = quotient;
      return guess;
    }
  }
  std::size_t i = 0;
  while (v >= 1000.0) {
    v /= 1000.0;
    if (++i == kSuffixCount) return i;
  }
  return i;
}

std::string CurrencyFormat::ToString(double value) {
  double v = value;
  // The suffix is chosen before rounding, so 999.6 shows as 1000 and 999999.9 as 1000k.
  const std::size_t i = DivideIntoRange(v);
  if (i == kSuffixCount) return DecimalFormat::Scientific2(value);
  std::string text = DecimalFormat::Fixed(v, i == 0 ? 0 : 3);
  if (text.find('.') != std::string::npos) {
    if (text.size() > 4) text.resize(4);
    if (text.back() == '.') std::erase(text, '.');
  }
  text += suffix[i];
  return text;
}

}  // namespace brimvale
