#pragma once

#include <glm/glm.hpp>

#include "engine/event.h"
#include "engine/input/key.h"

namespace engine {

// Per-frame reads of the input module's state (all false/zero when no input module runs).
class Input {
 public:
  // Screen pixels, origin top left: where the mouse or the last touch is.
  static glm::vec2 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static int touchCount();  // pressed pointers, the mouse included

  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);

  // True in the frame the back key (Escape) went down.
  static bool backPressed();
};

}  // namespace engine
