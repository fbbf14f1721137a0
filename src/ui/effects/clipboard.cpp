/*
 * Routes clipboard reads and writes through one replaceable pair of functions. The pair is held in
 * a function-local static, made from SDL on first use, and the registered static reset puts SDL's
 * back.
 */
#include "ui/effects/clipboard.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "engine/run_on_load.h"

namespace brimvale {

namespace {

Clipboard::Backend SdlBackend() {
  return {[](const std::string& text) {
            if (SDL_SetClipboardText(text.c_str()) == 0) return true;
            spdlog::warn("Could not copy to the clipboard: {}", SDL_GetError());
            return false;
          },
          []() -> std::optional<std::string> {
            if (!SDL_HasClipboardText()) return std::nullopt;
            // SDL allocates this string for the caller, so it is copied and then released with
            // SDL_free.
            char* text = SDL_GetClipboardText();
            if (!text) return std::nullopt;
            std::string copy(text);
            SDL_free(text);
            // SDL returns an empty string when the read fails, so empty text counts as none.
            if (copy.empty()) return std::nullopt;
            return copy;
          }};
}

Clipboard::Backend& Current() {
  static Clipboard::Backend backend = SdlBackend();
  return backend;
}

}  // namespace

bool Clipboard::SetText(const std::string& text) { return Current().set(text); }
std::optional<std::string> Clipboard::GetText() { return Current().get(); }
void Clipboard::SetBackend(Backend backend) { Current() = std::move(backend); }
void Clipboard::ResetBackend() { Current() = SdlBackend(); }

ENGINE_STATIC_RESET("Clipboard", [] { Clipboard::ResetBackend(); })

}  // namespace brimvale
