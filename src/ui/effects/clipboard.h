#pragma once

#include <functional>
#include <optional>
#include <string>

namespace brimvale {

// The system clipboard (SDL's); without a video subsystem (headless runs) there is none.
// Tests put their own in its place.
class Clipboard {
 public:
  struct Backend {
    std::function<bool(const std::string&)> set;
    std::function<std::optional<std::string>()> get;
  };

  static bool SetText(const std::string& text);
  // None when the clipboard is empty or cannot be read.
  static std::optional<std::string> GetText();

  static void SetBackend(Backend backend);
  static void ResetBackend();
};

}  // namespace brimvale
