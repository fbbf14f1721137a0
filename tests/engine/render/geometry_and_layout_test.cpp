/*
 * Tests two pieces of layout arithmetic that need neither window nor font: the triangle fan for a
 * radially filled rectangle, and the breaking of rich text into lines of placed pieces. Fans are
 * checked by area and corner points; text is measured with fixed widths, so that each break can be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/render/fill_geometry.h"
#include "engine/render/text_layout.h"

namespace {

using engine::LayoutText;
using engine::TextMeasure;
using engine::ui::ParseRichText;

// ---- radial fill ----

struct RadialCase {
  float amount;
  int origin;
  bool clockwise;
};

class RadialFillTest : public ::testing::TestWithParam<RadialCase> {};

TEST_P(RadialFillTest, CoversTheAskedShareOfASquare) {
  const auto& c = GetParam();
  const engine::ui::Rect square{10, 20, 200, 200};
  const auto fan = engine::RadialFillFan(square, c.amount, c.origin, c.clockwise);
  // The square holds 40000 square pixels and the tolerance is 0.2 percent of that, 80.
  EXPECT_NEAR(engine::FanArea(fan), c.amount * 200 * 200, 200 * 200 * 0.002f);
  for (const auto& v : fan) {
    EXPECT_GE(v.position.x, 10 - 1e-3f);
    EXPECT_LE(v.position.x, 210 + 1e-3f);
  }
}

// Areas of fans through corners are exact; elsewhere the share of area and of angle agree at
// every eighth, which these amounts are.
INSTANTIATE_TEST_SUITE_P(Sweeps, RadialFillTest,
                         ::testing::Values(RadialCase{0.125f, 2, true}, RadialCase{0.25f, 2, true},
                                           RadialCase{0.5f, 0, true}, RadialCase{0.625f, 1, false},
                                           RadialCase{0.875f, 3, true}, RadialCase{1.0f, 2, false}));

TEST(RadialFill, QuarterFromTheTopClockwiseIsTheTopRightQuadrant) {
  // Origin 2 starts at the top middle; y grows downwards, so a quarter turn clockwise ends at
  // (100, 50).
  const auto fan = engine::RadialFillFan({0, 0, 100, 100}, 0.25f, 2, true);
  ASSERT_EQ(fan.size(), 4u);  // centre, top middle, top-right corner, right middle
  EXPECT_EQ(fan[1].position, glm::vec2(50, 0));
  EXPECT_EQ(fan[2].position, glm::vec2(100, 0));
  EXPECT_NEAR(fan[3].position.x, 100, 1e-3f);
  EXPECT_NEAR(fan[3].position.y, 50, 1e-3f);
  EXPECT_TRUE(engine::RadialFillFan({0, 0, 100, 100}, 0.0f, 2, true).empty());
}

// ---- text lines ----

// Every character is 10 pixels wide, an icon 30.
TextMeasure FixedMeasure() {
  // The width counts bytes, so texts measured with it should keep to ASCII; the flag is ignored.
  TextMeasure m;
  m.width = [](const std::string& s, bool) { return 10.0f * static_cast<float>(s.size()); };
  m.spriteWidth = [](int) { return 30.0f; };
  return m;
}

std::vector<std::string> LineTexts(const std::vector<engine::TextLine>& lines) {
  std::vector<std::string> out;
  for (const auto& line : lines) {
    std::string s;
    for (const auto& piece : line.pieces)
      s += piece.run.kind == engine::ui::RichTextRun::Kind::Sprite ? "[icon]" : piece.run.text;
    out.push_back(s);
  }
  return out;
}

struct WrapCase {
  const char* text;
  float maxWidth;
  std::vector<std::string> lines;
};

class TextWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrapTest, BreaksBetweenWordsAndAtNewlines) {
  const auto lines = LayoutText(ParseRichText(GetParam().text), FixedMeasure(), GetParam().maxWidth);
  EXPECT_EQ(LineTexts(lines), GetParam().lines) << GetParam().text;
}

// A maximum of 0 means no limit. "one two" is 7 characters, 70 pixels, so it fits into 70 but not
// into 69. "cost " and the icon take 50 + 30 = 80 and just fit. A word wider than the line stays
// in one piece, and a blank line is kept.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextWrapTest,
    ::testing::Values(WrapCase{"one two three", 0, {"one two three"}},
                      WrapCase{"one two three", 70, {"one two", "three"}},
                      WrapCase{"one two three", 69, {"one", "two", "three"}},
                      WrapCase{"a\nb\n\nc", 0, {"a", "b", "", "c"}},
                      WrapCase{"tiny enormousword", 50, {"tiny", "enormousword"}},
                      WrapCase{"cost <sprite=0> 50", 80, {"cost [icon]", "50"}},
                      WrapCase{"", 100, {""}}));

TEST(TextLines, PiecesKeepStylesApartAndPlaceThemInOrder) {
  const auto lines = LayoutText(ParseRichText("ab <color=red>cd</color> e<sprite=1>"), FixedMeasure(), 0);
  ASSERT_EQ(lines.size(), 1u);
  const auto& pieces = lines[0].pieces;
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[0].run.text, "ab ");
  EXPECT_EQ(pieces[1].run.text, "cd");
  EXPECT_TRUE(pieces[1].run.color.has_value());
  EXPECT_EQ(pieces[2].run.text, " e");
  EXPECT_FLOAT_EQ(pieces[3].x, 70.0f);
  EXPECT_FLOAT_EQ(lines[0].width, 100.0f);
}

}  // namespace
