#pragma once

#include <string>

namespace engine::ui {

// The icons a label shows for <sprite=N>: SVG paths under the assets folder by index.
// The defaults are the currency icons, indexed like the game's Resource values.
class TextSprites {
 public:
  // Empty when nothing is registered under the index.
  static std::string PathFor(int index);
  static void Set(int index, std::string path);
  static void ResetToDefaults();
};

}  // namespace engine::ui
