/*
 * Caches the runs parsed from a label and builds its plain text from them.
 */
#include "engine/ui/text.h"

namespace engine::ui {

const std::vector<RichTextRun>& Text::runs() const {
  // The flag counts too, as it changes how the same text splits.
  if (!parsed_ || parsedText_ != text || parsedRich_ != richText) {
    runs_ = ParseRichText(text, richText);
    parsedText_ = text;
    parsedRich_ = richText;
    parsed_ = true;
  }
  return runs_;
}

std::string Text::plainText() const {
  std::string out;
  for (const auto& run : runs())
    if (run.kind == RichTextRun::Kind::Text) out += run.text;
  return out;
}

}  // namespace engine::ui
