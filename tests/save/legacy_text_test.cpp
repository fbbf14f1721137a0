/*
 * Pins how legacy text is split and turned into numbers and switches: what is accepted, what
 * throws, and what the variants with a fallback return instead.
 */
#include "save/legacy_text.h"

#include <gtest/gtest.h>

namespace {

using vorn::save::LegacyParseError;
using vorn::save::LegacyText;

TEST(LegacyText, SplitKeepsOrSkipsEmptyPieces) {
  EXPECT_EQ(LegacyText::Split("1,2,,3", ','), (std::vector<std::string>{"1", "2", "", "3"}));
  // Separators at either end produce empty pieces, which Skip drops. Likewise an empty text is one
  // empty piece when kept and none when skipped.
  EXPECT_EQ(LegacyText::Split(":1,2:3,4:", ':', LegacyText::Empty::Skip), (std::vector<std::string>{"1,2", "3,4"}));
  EXPECT_EQ(LegacyText::Split("", ','), (std::vector<std::string>{""}));
  EXPECT_TRUE(LegacyText::Split("", ',', LegacyText::Empty::Skip).empty());
}

TEST(LegacyText, SplitExactlyRefusesAnotherCount) {
  EXPECT_EQ(LegacyText::SplitExactly("0:0:5", ':', 3).size(), 3u);
  EXPECT_THROW(LegacyText::SplitExactly("0:5", ':', 3), LegacyParseError);
  EXPECT_THROW(LegacyText::SplitExactly("0:0:5:1", ':', 3), LegacyParseError);
}

TEST(LegacyText, NumbersReadInTheInvariantForm) {
  EXPECT_EQ(LegacyText::ToInt(" 42 "), 42);
  EXPECT_EQ(LegacyText::ToInt("-7"), -7);
  EXPECT_EQ(LegacyText::ToInt("+3"), 3);
  EXPECT_DOUBLE_EQ(LegacyText::ToDouble("1234.5"), 1234.5);
  EXPECT_DOUBLE_EQ(LegacyText::ToDouble("1e3"), 1000.0);
  EXPECT_FLOAT_EQ(LegacyText::ToFloat("0.25"), 0.25f);
  EXPECT_TRUE(LegacyText::ToBool("True"));
  EXPECT_TRUE(LegacyText::ToBool("true"));
  EXPECT_FALSE(LegacyText::ToBool("FALSE"));
}

TEST(LegacyText, MalformedNumbersThrowOrFallBack) {
  // "1.5" and "1,5" are refused whole, not cut to 1, and 99999999999 is beyond the range of int.
  // The fallback of -1 is none of the inputs, so it can only come from the second argument.
  for (const char* bad : {"", "abc", "1.5", "12x", "99999999999", "1,5"}) {
    EXPECT_THROW(LegacyText::ToInt(bad), LegacyParseError) << bad;
    EXPECT_EQ(LegacyText::ToIntOr(bad, -1), -1) << bad;
  }
  // "nan" and "inf" are refused although common number parsers accept them, so no such value gets
  // into a record.
  for (const char* bad : {"", "x", "1,5", "nan", "inf"}) {
    EXPECT_THROW(LegacyText::ToDouble(bad), LegacyParseError) << bad;
    EXPECT_DOUBLE_EQ(LegacyText::ToDoubleOr(bad, 0.0), 0.0) << bad;
  }
  EXPECT_THROW(LegacyText::ToBool("1"), LegacyParseError);
  EXPECT_FALSE(LegacyText::ToBoolOr("yes", false));
}

}  // namespace
