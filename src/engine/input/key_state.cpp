/*
 * Records key edges on changes of held state only, so one frame can report both down and up.
 */
#include "engine/input/key_state.h"

namespace engine {

void KeyState::Press(Key key) {
  if (held_[Index(key)]) return;  // auto-repeat
  held_[Index(key)] = true;
  down_[Index(key)] = true;
}

void KeyState::Release(Key key) {
  if (!held_[Index(key)]) return;
  held_[Index(key)] = false;
  up_[Index(key)] = true;
}

}  // namespace engine
