/*
 * Checks how tagged text is split into runs, each a stretch of text or one sprite with its colour
 * and boldness. The table feeds strings to ParseRichText and compares the full list of runs;
 * separate tests cover parsing with tags off and colour strings. The last test goes through a Text
 * label, whose runs and plain text must match its current string.
 */
#include <gtest/gtest.h>

#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"

namespace {

using engine::ui::ParseRichText;
using engine::ui::RichTextRun;
using Kind = RichTextRun::Kind;

const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kGrass{0x5D / 255.0f, 0xBB / 255.0f, 0x63 / 255.0f, 1};

// The -1 is the sprite index of a run that has no sprite.
RichTextRun Plain(std::string text) { return {Kind::Text, std::move(text), -1, std::nullopt, false}; }
RichTextRun Colored(std::string text, glm::vec4 color) { return {Kind::Text, std::move(text), -1, color}; }
RichTextRun Bold(std::string text) { return {Kind::Text, std::move(text), -1, std::nullopt, true}; }
RichTextRun Sprite(int index) { return {Kind::Sprite, {}, index, std::nullopt, false}; }

struct RichCase {
  // Becomes part of the test's name, so it must be unique and hold no spaces or punctuation.
  const char* name;
  const char* text;
  std::vector<RichTextRun> runs;
};

class RichTextParseTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextParseTest, SplitsIntoRuns) {
  EXPECT_EQ(ParseRichText(GetParam().text), GetParam().runs) << GetParam().text;
}

// A recognised colour or bold tag vanishes into the style of the runs after it; a malformed or
// unknown tag stays as text and joins its neighbours in a single run. Colours nest: in "nested"
// the first close tag returns to red for "c", not to no colour. A close tag with nothing open is
// dropped without splitting the text.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParseTest,
    ::testing::Values(
        RichCase{"plain", "250 gold", {Plain("250 gold")}},
        RichCase{"priceTag", "<sprite index=0> 250", {Sprite(0), Plain(" 250")}},
        RichCase{"shortSprite", "x<sprite=1>y", {Plain("x"), Sprite(1), Plain("y")}},
        RichCase{"quotedIndex", "<sprite index=\"1\">", {Sprite(1)}},
        RichCase{"hexColour", "a<color=#5DBB63>b</color>c", {Plain("a"), Colored("b", kGrass), Plain("c")}},
        RichCase{"namedColour", "<color=red>hot</color>", {Colored("hot", kRed)}},
        RichCase{"nested", "<color=red>a<color=#5DBB63>b</color>c</color>",
                 {Colored("a", kRed), Colored("b", kGrass), Colored("c", kRed)}},
        RichCase{"colouredSprite", "<color=red><sprite=0></color>", {{Kind::Sprite, {}, 0, kRed}}},
        RichCase{"bold", "<b>big</b> small", {Bold("big"), Plain(" small")}},
        RichCase{"boldEndKeepsColour", "<color=red><b>a</b>b</color>",
                 {{Kind::Text, "a", -1, kRed, true}, Colored("b", kRed)}},
        RichCase{"unknownTagShown", "<i>x</i>", {Plain("<i>x</i>")}},
        RichCase{"badColourShown", "<color=#12345>x", {Plain("<color=#12345>x")}},
        RichCase{"badSpriteShown", "<sprite=-1><sprite index=a>", {Plain("<sprite=-1><sprite index=a>")}},
        RichCase{"unterminatedShown", "5 < 6 <b", {Plain("5 < 6 <b")}},
        RichCase{"strayCloseIgnored", "a</color>b", {Plain("ab")}},
        RichCase{"empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextParse, WithoutRichTextTagsAreText) {
  EXPECT_EQ(ParseRichText("<sprite=0>", false), std::vector<RichTextRun>{Plain("<sprite=0>")});
}

TEST(RichTextParse, ColourWithAlpha) {
  auto color = engine::ui::ParseColor("#FF000080");
  ASSERT_TRUE(color);
  // The last two of the eight hex digits are the alpha: 0x80 is 128.
  EXPECT_NEAR(color->a, 128 / 255.0f, 1e-6f);
  EXPECT_FALSE(engine::ui::ParseColor("#GG0000"));
  EXPECT_FALSE(engine::ui::ParseColor("crimson"));
}

class TextLabelTest : public ui_testing::UiFixture {};

TEST_F(TextLabelTest, RunsFollowTheTextAndPlainTextDropsTags) {
  auto& label = engine::CreateGameObject("label")->AddComponent<engine::ui::Text>();
  label.text = "<sprite index=1> 12";
  ASSERT_EQ(label.runs().size(), 2u);
  EXPECT_EQ(label.runs()[0].spriteIndex, 1);
  label.text = "<color=red>Sold</color> out";
  EXPECT_EQ(label.runs().size(), 2u);
  // Both texts give two runs, so the joined text is what shows that the label followed the change.
  EXPECT_EQ(label.plainText(), "Sold out");
}

}  // namespace
