#pragma once

#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"
#include "engine/ui/rich_text.h"

namespace engine::ui {

// A label. Font size is in canvas units; the label wraps at its rectangle's width when
// wordWrap is on, and is drawn with the UI font (bold when asked).
class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 36.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  bool richText = true;
  bool wordWrap = true;

  // The text read into runs; parsed again only after the text changes.
  const std::vector<RichTextRun>& runs() const;
  // The text without its tags and icons: what a player reads.
  std::string plainText() const;

  DrawRole drawRole() const override { return DrawRole::Text; }

 private:
  mutable std::string parsedText_;
  mutable bool parsedRich_ = true;
  mutable bool parsed_ = false;
  mutable std::vector<RichTextRun> runs_;
};

}  // namespace engine::ui
