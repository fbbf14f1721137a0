#pragma once

#include <SDL.h>

#include <glm/glm.hpp>

namespace engine {

// A left-button mouse event at a screen point, as the platform would send it: for players and
// tests that drive the game through its own input path.
SDL_Event MakeMouseEvent(Uint32 type, glm::vec2 point);

}  // namespace engine
