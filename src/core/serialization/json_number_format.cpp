/*
 * Turns floating-point numbers into text in two stages. The C library first rounds the value to
 * scientific notation, which is split into sign, digits and decimal exponent; Layout then builds
 * the final text from those parts. Both public functions share that layout and differ in how they
 * choose the number of digits.
 */
#include "core/serialization/json_number_format.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vorn::serialization {

namespace {

// Both limits are exclusive: 1e14 is written out in full, while 1e15 becomes "1E+15".
constexpr int kMaxFixedExponent = 15;  // fixed layout for decimal exponents -5 < e < 15
constexpr int kMinFixedExponent = -5;

struct Decimal {
  bool negative = false;
  std::string digits;  // no leading or trailing zeros; "0" for zero
  int exponent = 0;    // decimal exponent of the first digit
};

// Splits printf's "%.*e" text ("-1.2345e+07") into sign, significant digits and exponent.
Decimal ParseScientific(const char* text) {
  Decimal d;
  const char* p = text;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; *p && *p != 'e' && *p != 'E'; ++p)
    if (*p != '.') d.digits.push_back(*p);
  if (*p) d.exponent = std::atoi(p + 1);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  // The sign is kept, so negative zero comes out as "-0.0".
  if (d.digits == "0") d.exponent = 0;
  return d;
}

Decimal ToDecimal(double value, int significantDigits) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", significantDigits - 1, value);
  return ParseScientific(buffer);
}

std::string Layout(const Decimal& d) {
  std::string out = d.negative ? "-" : "";
  const std::string& digits = d.digits;
  if (d.exponent > kMinFixedExponent && d.exponent < kMaxFixedExponent) {
    if (d.exponent >= 0) {
      const auto whole = static_cast<std::size_t>(d.exponent) + 1;
      // For 1200 the digits are "12" and the exponent 3, so whole is 4 and two zeros are appended.
      if (digits.size() <= whole) {
        out += digits;
        out.append(whole - digits.size(), '0');
      } else {
        out += digits.substr(0, whole);
        out += '.';
        out += digits.substr(whole);
      }
    } else {
      out += "0.";
      // For 0.05 the exponent is -2, which puts one zero between the point and the 5.
      out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
      out += digits;
    }
  } else {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out += digits.substr(1);
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%c%02d", d.exponent < 0 ? '-' : '+',
                  d.exponent < 0 ? -d.exponent : d.exponent);
    out += exponent;
  }
  if (out.find_first_of(".E") == std::string::npos) out += ".0";
  return out;
}

}  // namespace

// Fifteen digits hide binary noise, so 0.1 + 0.2 gives "0.3", but close doubles can share a text.
std::string FormatDouble(double value) { return Layout(ToDecimal(value, 15)); }

std::string FormatFloat(float value) {
  // Reading goes text -> double -> float, so that is the round trip to check.
  for (int digits = 1; digits < 9; ++digits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
    if (static_cast<float>(std::strtod(buffer, nullptr)) == value) return Layout(ParseScientific(buffer));
  }
  // Nine significant digits identify any finite float, so no check is needed here.
  return Layout(ToDecimal(static_cast<double>(value), 9));
}

}  // namespace vorn::serialization
