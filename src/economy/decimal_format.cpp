/*
 * Turns a double into decimal text through a scientific std::to_chars result, so rounding works on
 * decimal digits and not on a binary fraction. Fixed cuts those digits at the wanted decimal and
 * places the point itself, while Scientific2 only widens the exponent. Both hand infinities and
 * NaN to NonFinite first.
 */
#include "economy/decimal_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace brimvale {

namespace {
constexpr int kSignificantDigits = 15;

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value > 0 ? "Infinity" : "-Infinity";
}
}  // namespace

std::string DecimalFormat::Fixed(double value, int maxDecimals) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (value == 0.0) return "0";

  // d.dddddddddddddde±XX: the first 15 significant digits, correctly rounded.
  char sci[40];
  const auto written = std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific,
                                     kSignificantDigits - 1);
  char digits[kSignificantDigits + 1];
  int count = 0;
  const char* p = sci;
  digits[count++] = *p++;
  if (*p == '.') ++p;
  while (*p != 'e') digits[count++] = *p++;
  int exponent = 0;
  // from_chars accepts a minus but no plus, so a plus sign is stepped over.
  std::from_chars(p + (p[1] == '+' ? 2 : 1), written.ptr, exponent);

  int integerDigits = exponent + 1;  // digits before the point; may be zero or negative
  const int keep = integerDigits + maxDecimals;
  if (keep < 0) return "0";
  // With 3 decimals, 9.9996 keeps 4 digits; the next is 6, so the carry turns 9999 into 0000, then
  // 10000 with two integer digits, giving "10". For 0.0005 keep is 0, and the carry alone leaves
  // one digit: "0.001".
  if (keep < count) {
    const bool roundUp = digits[keep] >= '5';
    count = keep;
    if (roundUp) {
      int i = count - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {  // 9.99 -> 10.0: one more leading digit
        std::memmove(digits + 1, digits, static_cast<std::size_t>(count));
        digits[0] = '1';
        ++count;
        ++integerDigits;
      }
    }
    // Reached when nothing is kept and nothing rounds up; -0.0001 at 3 decimals gives "0" without
    // a sign.
    if (count == 0) return "0";
  }

  // Trimming stops at the point, so 1200 keeps its zeros.
  int last = count - 1;
  while (last >= std::max(integerDigits, 0) && digits[last] == '0') --last;

  std::string out;
  out.reserve(static_cast<std::size_t>(std::max(integerDigits, 1) + maxDecimals + 2));
  if (value < 0) out += '-';
  if (integerDigits <= 0)
    out += '0';
  else
    for (int i = 0; i < integerDigits; ++i) out += i < count ? digits[i] : '0';
  if (last >= integerDigits && last >= 0) {
    out += '.';
    for (int pos = integerDigits; pos <= last; ++pos) out += pos < 0 ? '0' : digits[pos];
  }
  return out;
}

std::string DecimalFormat::Scientific2(double value) {
  if (!std::isfinite(value)) return NonFinite(value);
  char buffer[40];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 2);
  std::string text(buffer, written.ptr);
  const auto e = text.find('e');
  // Skips the "e" and its sign; "09" becomes "009".
  std::string exponentDigits = text.substr(e + 2);
  while (exponentDigits.size() < 3) exponentDigits.insert(exponentDigits.begin(), '0');
  return text.substr(0, e + 2) + exponentDigits;
}

}  // namespace brimvale
