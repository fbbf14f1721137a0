#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// One piece of a label after its tags are read: a stretch of text in one style, or an inline icon.
struct RichTextRun {
  enum class Kind { Text, Sprite };
  Kind kind = Kind::Text;
  std::string text;
  int spriteIndex = -1;
  std::optional<glm::vec4> color;  // none: the label's own colour
  bool bold = false;

  bool operator==(const RichTextRun&) const = default;
};

// Reads <sprite=N>, <sprite index=N>, <color=#RRGGBB[AA]> / <color=name> ... </color> and
// <b> ... </b>. Anything else that looks like a tag is shown as written. Without rich text the
// whole string is one run.
std::vector<RichTextRun> ParseRichText(std::string_view text, bool richText = true);

// "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white", ...).
std::optional<glm::vec4> ParseColor(std::string_view value);

}  // namespace engine::ui
