#pragma once

#include <SDL.h>

#include <cstddef>

namespace engine {

// Keys the game reads. Escape is also the phone's back key.
enum class Key { Escape, Return, Space, Tab, Backspace, Left, Right, Up, Down, Count };

constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// False for keys the game does not read.
bool KeyFromKeycode(SDL_Keycode code, Key& key);

}  // namespace engine
