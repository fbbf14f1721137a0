/*
 * Splits and converts the text values of legacy saves. Parse and ParseBool report failure as an
 * empty optional; the plain conversions turn that into a LegacyParseError, and the Or variants
 * into a fallback. Numbers are read with from_chars, so the result does not depend on the locale.
 */
#include "save/legacy_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace vorn::save {

namespace {

std::string_view Trim(std::string_view text) {
  // The cast matters: isspace is undefined for negative values, which a plain char may hold.
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

template <class N>
std::optional<N> Parse(std::string_view text) {
  text = Trim(text);
  // from_chars does not accept a leading plus. Only one is removed, so "+5" reads as 5 and "++5"
  // fails.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  N value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "12a" stops at the a and is refused, as is a number too large
  // for N.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // from_chars also reads "inf" and "nan", which no saved amount may be.
  if constexpr (std::is_floating_point_v<N>)
    if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<bool> ParseBool(std::string_view text) {
  text = Trim(text);
  auto equals = [&](std::string_view word) {
    // The four-iterator form compares lengths too, so "tru" does not match. Only the text is
    // lowered; the word must be lower case already.
    return std::equal(text.begin(), text.end(), word.begin(), word.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  };
  if (equals("true")) return true;
  if (equals("false")) return false;
  return std::nullopt;
}

template <class N>
N Required(std::optional<N> value, std::string_view text, const char* kind) {
  // Quotes the text as it was passed in, before trimming.
  if (!value) throw LegacyParseError("'" + std::string(text) + "' is not " + kind);
  return *value;
}

}  // namespace

std::vector<std::string> LegacyText::Split(std::string_view text, char separator, Empty empty) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    // With no separator left, the piece runs to the end of the text.
    const std::string_view piece = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    // "a;;b" gives three pieces, or two with Skip. An empty text gives one empty piece, or none
    // with Skip.
    if (!(empty == Empty::Skip && piece.empty())) pieces.emplace_back(piece);
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return pieces;
}

std::vector<std::string> LegacyText::SplitExactly(std::string_view text, char separator, std::size_t count) {
  // Empty pieces count here, so "a," has two parts and passes a count of 2.
  auto pieces = Split(text, separator);
  if (pieces.size() != count)
    throw LegacyParseError("'" + std::string(text) + "' has " + std::to_string(pieces.size()) + " parts separated by '" +
                           std::string(1, separator) + "', expected " + std::to_string(count));
  return pieces;
}

int LegacyText::ToInt(std::string_view text) { return Required(Parse<int>(text), text, "a whole number"); }
double LegacyText::ToDouble(std::string_view text) { return Required(Parse<double>(text), text, "a number"); }
float LegacyText::ToFloat(std::string_view text) { return Required(Parse<float>(text), text, "a number"); }
bool LegacyText::ToBool(std::string_view text) { return Required(ParseBool(text), text, "True or False"); }

// The fallback covers blank, malformed and out-of-range text alike, so a caller cannot tell it
// from a value that was really stored.
int LegacyText::ToIntOr(std::string_view text, int fallback) { return Parse<int>(text).value_or(fallback); }
double LegacyText::ToDoubleOr(std::string_view text, double fallback) { return Parse<double>(text).value_or(fallback); }
float LegacyText::ToFloatOr(std::string_view text, float fallback) { return Parse<float>(text).value_or(fallback); }
bool LegacyText::ToBoolOr(std::string_view text, bool fallback) { return ParseBool(text).value_or(fallback); }

}  // namespace vorn::save
