/*
 * Builds a zeroed SDL event and fills the union member that matches its type. Motion reports the
 * left button as held, so it reads as a drag; any type other than motion or button-down becomes a
 * release.
 */
#include "engine/input/synthetic_mouse.h"

#include <cmath>

namespace engine {

SDL_Event MakeMouseEvent(Uint32 type, glm::vec2 point) {
  SDL_Event e{};
  e.type = type;
  // SDL mouse coordinates are integers, so 10.5 rounds to 11 rather than being cut to 10.
  const int x = static_cast<int>(std::lround(point.x));
  const int y = static_cast<int>(std::lround(point.y));
  if (type == SDL_MOUSEMOTION) {
    e.motion.type = type;
    e.motion.which = 0;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.type = type;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

}  // namespace engine
