/*
 * Maps SDL keycodes to the game's keys, folding keypad Enter into Return and the Android back
 * button into Escape, so callers need no platform cases.
 */
#include "engine/input/key.h"

namespace engine {

bool KeyFromKeycode(SDL_Keycode code, Key& key) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: key = Key::Escape; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = Key::Return; return true;
    case SDLK_SPACE: key = Key::Space; return true;
    case SDLK_TAB: key = Key::Tab; return true;
    case SDLK_BACKSPACE: key = Key::Backspace; return true;
    case SDLK_LEFT: key = Key::Left; return true;
    case SDLK_RIGHT: key = Key::Right; return true;
    case SDLK_UP: key = Key::Up; return true;
    case SDLK_DOWN: key = Key::Down; return true;
    // The output key is left unwritten here, so callers must test the result first.
    default: return false;
  }
}

}  // namespace engine
