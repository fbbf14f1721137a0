#pragma once

#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace brimvale {

class UIWindow;

// The field's options window: the player's account (id, and linking the platform's own sign-in
// so progress survives a new phone), with room below for the game's switches.
class OptionsWindow {
 public:
  // Where the sound, music and reminder switches go, in the frame's space.
  static constexpr float kSettingsSlotTop = -160.0f;

  static UIWindow& Build(engine::GameObject* canvas);
};

}  // namespace brimvale
