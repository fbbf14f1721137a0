/*
 * Pins down how amounts become short text such as 12.3k, first with fixed examples and then with
 * rules checked over wide ranges. The suffix list is rebuilt here from its rule and compared with
 * the table in use, and a plain reference version divides by 1000 step by step. The last test
 * compares the formatter with that reference on random values and on values beside the rounding
 * and suffix borders.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "economy/currency_format.h"
#include "economy/decimal_format.h"
#include "economy/resource_manager.h"

namespace {

using brimvale::ResourceManager;

struct Case {
  double value;
  const char* expected;
};

class CurrencyToStringCases : public ::testing::TestWithParam<Case> {};

TEST_P(CurrencyToStringCases, FormatsAsShown) {
  EXPECT_EQ(ResourceManager::CurrencyToString(GetParam().value), GetParam().expected) << GetParam().value;
}

// Digits after a suffix is chosen are cut, not rounded: 9999 becomes 9.999 and then 9.99k.
// Rounding to three decimals comes before the cut, so 999999.9 becomes 999.9999, then 1000k. 1e249
// keeps the last suffix because repeated division leaves it just under 1000, which then rounds up
// to 1000; 2e249 needs one more division than there are suffixes and turns scientific.
INSTANTIATE_TEST_SUITE_P(
    Examples, CurrencyToStringCases,
    ::testing::Values(
        Case{0, "0"}, Case{7, "7"}, Case{999, "999"},
        // Rounded after the suffix is chosen.
        Case{999.4, "999"}, Case{999.6, "1000"}, Case{999.9, "1000"},
        // Whole numbers round halves away from zero.
        Case{0.4, "0"}, Case{0.5, "1"}, Case{2.5, "3"},
        Case{1000, "1k"}, Case{1234, "1.23k"}, Case{12345, "12.3k"}, Case{123456, "123k"}, Case{1234.5, "1.23k"},
        Case{1500, "1.5k"}, Case{10500, "10.5k"}, Case{100500, "100k"}, Case{9999, "9.99k"},
        Case{999999, "999k"}, Case{999999.9, "1000k"}, Case{1e6, "1m"}, Case{1e6 - 1, "999k"},
        Case{1e9, "1b"}, Case{1e12, "1t"}, Case{1e15, "1A"}, Case{1.5e15, "1.5A"}, Case{1e18, "1B"},
        Case{4.56e17, "456A"},
        Case{1e246, "1BZ"}, Case{1e249, "1000BZ"}, Case{2e249, "2.00e+249"}, Case{1e250, "1.00e+250"},
        Case{3.456e300, "3.46e+300"},
        // Negative values are never divided.
        Case{-5, "-5"}, Case{-1234, "-1234"}, Case{-0.2, "0"}));

// Every suffix, built here from its rule: "", k, m, b, t, A-Z, AA-AZ, BA-BZ.
std::vector<std::string> SuffixesByRule() {
  // Five short suffixes and three runs of 26 letters make 83 entries, so the last, BZ, has index
  // 82 and stands for 1e246.
  std::vector<std::string> out = {"", "k", "m", "b", "t"};
  for (char c = 'A'; c <= 'Z'; ++c) out.emplace_back(1, c);
  for (char c = 'A'; c <= 'Z'; ++c) out.push_back(std::string("A") + c);
  for (char c = 'A'; c <= 'Z'; ++c) out.push_back(std::string("B") + c);
  return out;
}

TEST(CurrencyToString, SuffixTableFollowsItsRule) {
  const auto expected = SuffixesByRule();
  // Must stop the test on a mismatch, since the loop indexes the table by the size of the expected
  // list.
  ASSERT_EQ(expected.size(), brimvale::CurrencyFormat::kSuffixCount);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(brimvale::CurrencyFormat::suffix[i], expected[i]) << i;
}

TEST(CurrencyToString, EachThousandStepTakesTheNextSuffix) {
  const auto suffixes = SuffixesByRule();
  for (std::size_t i = 1; i < suffixes.size(); ++i) {
    // Parsing the text gives the double nearest to the power of ten, without the error that
    // repeated multiplication would build up.
    const double step = std::stod("1e" + std::to_string(3 * i));
    EXPECT_EQ(ResourceManager::CurrencyToString(2.5 * step), "2.5" + suffixes[i]) << "step " << i;
    EXPECT_EQ(ResourceManager::CurrencyToString(420 * step), "420" + suffixes[i]) << "step " << i;
    // Just below a step the previous suffix still applies: 0.9 of 1000 is 900 with no suffix, and
    // 0.9 of 1e6 is 900k.
    EXPECT_EQ(ResourceManager::CurrencyToString(0.9 * step), "900" + suffixes[i - 1]) << "step " << i;
  }
}

TEST(CurrencyToString, KeepsAtMostFourCharactersOfNumber) {
  // The uneven growth gives about 22 values per suffix with varied digits, so one, two and three
  // leading digits all occur.
  for (double value = 1000; value < 1e30; value = value * 1.37 + 11) {
    const std::string text = ResourceManager::CurrencyToString(value);
    std::size_t digits = 0;
    while (digits < text.size() && (std::isdigit(static_cast<unsigned char>(text[digits])) || text[digits] == '.'))
      ++digits;
    EXPECT_LE(digits, 4u) << value << " -> " << text;
    EXPECT_NE(text[digits - 1], '.') << value << " -> " << text;
  }
}

}  // namespace

namespace {

// The rule as written: one division by 1000 at a time.
std::string StepByStep(double value) {
  double v = value;
  std::size_t i = 0;
  while (v >= 1000.0) {
    v /= 1000.0;
    // i counts divisions and is also the suffix index, so reaching the count means no suffix is
    // left. The untouched value is printed then, not the divided one.
    if (++i == brimvale::CurrencyFormat::kSuffixCount) return brimvale::DecimalFormat::Scientific2(value);
  }
  std::string text = brimvale::DecimalFormat::Fixed(v, i == 0 ? 0 : 3);
  if (text.find('.') != std::string::npos) {
    // Four characters include the point: 12.345 is cut to 12.3, and 100.5 to "100.", whose bare
    // point is then removed.
    if (text.size() > 4) text.resize(4);
    if (text.back() == '.') std::erase(text, '.');
  }
  return text + std::string(brimvale::CurrencyFormat::suffix[i]);
}

TEST(CurrencyToString, MatchesTheStepByStepDivisionEverywhere) {
  // A fixed seed repeats the same values on every run. Exponents up to 252 go past the last
  // suffix, so the scientific form is covered too.
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> exponent(0.0, 252.0);
  std::vector<double> values;
  for (int i = 0; i < 200000; ++i) values.push_back(std::pow(10.0, exponent(random)));
  for (int e = 0; e <= 252; ++e) {  // powers of ten and their neighbours, where steps and halves meet
    const double p = std::stod("1e" + std::to_string(e));
    for (double m : {1.0, 1.0005, 1.2345, 9.9995, 99.9995, 999.9995, 999.5, 999.9999999})
      for (double x : {p * m, std::nextafter(p * m, 0.0), std::nextafter(p * m, 1e300)}) values.push_back(x);
  }
  for (double value : values) ASSERT_EQ(ResourceManager::CurrencyToString(value), StepByStep(value)) << value;
}

}  // namespace
