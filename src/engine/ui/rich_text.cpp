/*
 * Splits label markup into runs of styled text and sprites. ParseRichText looks for angle
 * brackets, keeps a stack of colours and a bold depth, and hands the pending plain text to
 * RunBuilder before a recognised tag takes effect. A tag it does not recognise stays in the
 * pending text and so comes out as written.
 */
#include "engine/ui/rich_text.h"

#include <array>
#include <charconv>
#include <utility>

namespace engine::ui {

namespace {

struct Style {
  std::optional<glm::vec4> color;
  bool bold = false;
};

// The whole string must be one number from 0 up: "3x", an empty string, a negative or an
// overflowing value all give none.
std::optional<int> ParseInt(std::string_view s) {
  int value = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size() || value < 0) return std::nullopt;
  return value;
}

// Strips one pair of quotes, and only when both ends carry the same kind; a lone quote stays.
std::string_view Unquote(std::string_view s) {
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) return s.substr(1, s.size() - 2);
  return s;
}

// "sprite=3", "sprite index=3", "sprite name=x index=3".
std::optional<int> SpriteIndex(std::string_view tag) {
  if (tag.starts_with("sprite=")) return ParseInt(Unquote(tag.substr(7)));
  if (!tag.starts_with("sprite ")) return std::nullopt;
  const auto at = tag.find("index=");
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view value = tag.substr(at + 6);
  // Without a following space, find gives npos and substr keeps the rest, so the index may also
  // come last in the tag.
  value = value.substr(0, value.find(' '));
  return ParseInt(Unquote(value));
}

class RunBuilder {
 public:
  void AddText(std::string_view text, const Style& style) {
    if (text.empty()) return;
    // Text in an unchanged style joins the last run, so a tag that alters nothing, such as a stray
    // </b>, does not split the label.
    if (!runs_.empty() && runs_.back().kind == RichTextRun::Kind::Text && runs_.back().color == style.color &&
        runs_.back().bold == style.bold) {
      runs_.back().text += text;
      return;
    }
    runs_.push_back({RichTextRun::Kind::Text, std::string(text), -1, style.color, style.bold});
  }
  void AddSprite(int index, const Style& style) {
    runs_.push_back({RichTextRun::Kind::Sprite, {}, index, style.color, style.bold});
  }
  std::vector<RichTextRun> Take() { return std::move(runs_); }

 private:
  std::vector<RichTextRun> runs_;
};

}  // namespace

std::optional<glm::vec4> ParseColor(std::string_view value) {
  value = Unquote(value);
  static const std::array<std::pair<std::string_view, glm::vec4>, 8> kNames{{
      {"black", {0, 0, 0, 1}},
      {"blue", {0, 0, 1, 1}},
      {"green", {0, 1, 0, 1}},
      {"orange", {1, 0.5f, 0, 1}},
      {"purple", {0.63f, 0.13f, 0.94f, 1}},
      {"red", {1, 0, 0, 1}},
      {"white", {1, 1, 1, 1}},
      {"yellow", {1, 1, 0, 1}},
  }};
  for (const auto& [name, color] : kNames)
    if (value == name) return color;
  if (value.empty() || value.front() != '#' || (value.size() != 7 && value.size() != 9)) return std::nullopt;
  glm::vec4 out{1.0f};
  // Two digits are read per pass after the '#': seven characters fill channels 0 to 2 and leave
  // alpha at 1, nine fill alpha as well.
  for (std::size_t i = 0; i * 2 + 1 < value.size(); ++i) {
    unsigned byte = 0;
    auto digits = value.substr(1 + i * 2, 2);
    auto [end, error] = std::from_chars(digits.data(), digits.data() + 2, byte, 16);
    // The end check catches pairs such as "1g", where from_chars stops after one digit without an
    // error.
    if (error != std::errc() || end != digits.data() + 2) return std::nullopt;
    out[static_cast<int>(i)] = static_cast<float>(byte) / 255.0f;
  }
  return out;
}

std::vector<RichTextRun> ParseRichText(std::string_view text, bool richText) {
  RunBuilder runs;
  if (!richText) {
    runs.AddText(text, {});
    return runs.Take();
  }
  // Colours nest; bold is a depth, so closing one kind of tag never undoes the other.
  std::vector<std::optional<glm::vec4>> colors{std::nullopt};
  int boldDepth = 0;
  // The bottom entry of colors is never popped, so back() is valid even after surplus </color>
  // tags.
  auto style = [&] { return Style{colors.back(), boldDepth > 0}; };
  std::size_t plainStart = 0;
  std::size_t i = 0;
  auto flushPlain = [&](std::size_t end) { runs.AddText(text.substr(plainStart, end - plainStart), style()); };
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const auto close = text.find('>', i + 1);
    // With no closing bracket left there can be no more tags; the final flush puts out the rest as
    // text.
    if (close == std::string_view::npos) break;
    const std::string_view tag = text.substr(i + 1, close - i - 1);
    std::optional<glm::vec4> color;
    std::optional<int> sprite;
    bool known = true;
    if (tag.starts_with("color=")) {
      color = ParseColor(tag.substr(6));
      known = color.has_value();
    } else if (tag != "b" && tag != "/b" && tag != "/color") {
      sprite = SpriteIndex(tag);
      known = sprite.has_value();
    }
    if (known) {
      // The flush must come before the style changes: in "a<b>c" the "a" goes out while boldDepth
      // is still 0.
      flushPlain(i);
      if (sprite)
        runs.AddSprite(*sprite, style());
      else if (color)
        colors.push_back(color);
      else if (tag == "b")
        ++boldDepth;
      else if (tag == "/b")
        boldDepth = boldDepth > 0 ? boldDepth - 1 : 0;
      else if (colors.size() > 1)
        colors.pop_back();
      plainStart = close + 1;
    }
    // An unknown tag is stepped over whole, but plainStart stays before it, so its characters go
    // out with the next flush.
    i = close + 1;
  }
  flushPlain(text.size());
  return runs.Take();
}

}  // namespace engine::ui
