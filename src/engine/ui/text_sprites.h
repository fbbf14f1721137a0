#pragma once

#include <map>
#include <string>

namespace engine::ui {

// The icons a label shows for <sprite=N>: SVG paths under the assets folder by index.
// The game sets its defaults once; none are built in.
class TextSprites {
 public:
  // Empty when nothing is registered under the index.
  static std::string PathFor(int index);
  static void Set(int index, std::string path);
  // Replaces the defaults and the current table with them.
  static void SetDefaults(std::map<int, std::string> defaults);
  static void ResetToDefaults();
};

}  // namespace engine::ui
