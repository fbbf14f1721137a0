#pragma once

namespace engine {

// Size of what is drawn to, in pixels: the window, the screenshot surface, or the
// test default of a 540 x 960 portrait screen.
class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
};

}  // namespace engine
