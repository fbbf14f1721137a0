#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/rich_text.h"

namespace engine {

// A stretch of one line in one style, or an icon, placed at x (pixels from the line's start).
struct TextPiece {
  ui::RichTextRun run;
  float x = 0.0f;
  float width = 0.0f;
};

struct TextLine {
  std::vector<TextPiece> pieces;
  float width = 0.0f;
};

struct TextMeasure {
  std::function<float(const std::string& text, bool bold)> width;
  std::function<float(int spriteIndex)> spriteWidth;
};

// Breaks runs into lines: at "\n", and between words when a line would grow past maxWidth
// (0 or less: no limit). A word longer than the limit gets a line of its own.
std::vector<TextLine> LayoutText(const std::vector<ui::RichTextRun>& runs, const TextMeasure& measure, float maxWidth);

}  // namespace engine
