#pragma once

#include <glm/glm.hpp>

#include <memory>

#include "engine/input/input_module.h"

namespace testing_support {

class TestWorld;

// Plays a user's hand against a running test world: every press, move and release goes
// through the input module as platform events would, with frames stepped in between, so a
// drag is a real drag. Uses the world's input module, or runs one of its own while it lives.
class InputDriver {
 public:
  explicit InputDriver(TestWorld& world);
  ~InputDriver();

  engine::InputModule& module() { return *module_; }

  // Each injects one event and steps one frame.
  void Press(glm::vec2 screenPoint);
  void MoveTo(glm::vec2 screenPoint);
  void Release(glm::vec2 screenPoint);

  void Click(glm::vec2 screenPoint);
  // Press at `from`, move in equal steps over `frames` frames to `to`, release there.
  void Drag(glm::vec2 from, glm::vec2 to, int frames = 10);
  void PressBack();
  // The mouse moves to the point, then the wheel turns by whole notches (positive: away from the player).
  void Wheel(glm::vec2 screenPoint, int notches);
  void Key(SDL_Keycode key, bool down, bool repeat = false);

  // Where a world point appears on screen through the main camera.
  static glm::vec2 ScreenPointOf(const glm::vec3& world);

 private:
  void Inject(const SDL_Event& event);
  void Mouse(Uint32 type, glm::vec2 point);

  TestWorld& world_;
  std::unique_ptr<engine::InputModule> owned_;
  engine::InputModule* module_ = nullptr;
};

}  // namespace testing_support
