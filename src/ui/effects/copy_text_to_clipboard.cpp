/*
 * Passes the label's current text to Clipboard at the moment of the request.
 */
#include "ui/effects/copy_text_to_clipboard.h"

#include "engine/ui/text.h"
#include "ui/effects/clipboard.h"

namespace brimvale {

bool CopyTextToClipboard::OnRequestCopyToClipboard() {
  if (!label) return false;
  return Clipboard::SetText(label->text);
}

}  // namespace brimvale
