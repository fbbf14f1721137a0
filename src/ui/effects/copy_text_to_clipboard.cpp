#include "ui/effects/copy_text_to_clipboard.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "engine/ui/text.h"

namespace brimvale {

bool CopyTextToClipboard::OnRequestCopyToClipboard() {
  if (!label) return false;
  if (SDL_SetClipboardText(label->text.c_str()) != 0) {
    spdlog::warn("Could not copy to the clipboard: {}", SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace brimvale
