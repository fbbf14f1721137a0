#pragma once

#include <filesystem>

namespace platform {

// Where the player's data lives: --data-dir, else $XDG_DATA_HOME/brimvale,
// else ~/.local/share/brimvale. Created on first use.
class DataDirectory {
 public:
  static std::filesystem::path Get();
  static void Set(std::filesystem::path directory);
  static void Reset();
};

}  // namespace platform
