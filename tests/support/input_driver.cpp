/*
 * Turns gestures into SDL events for the input module. Every gesture ends in Inject, which hands
 * over one event and steps the world one frame, so the game sees each event in a frame of its own
 * and a gesture costs as many frames as it has events.
 */
#include "support/input_driver.h"

#include <cmath>
#include <stdexcept>

#include "engine/camera.h"
#include "engine/input/synthetic_mouse.h"
#include "support/test_world.h"

namespace testing_support {

InputDriver::InputDriver(TestWorld& world) : world_(world) {
  module_ = engine::InputModule::Current();
  // With no current module the driver makes one on the world's engine and owns it, so the driver
  // must be destroyed before that engine.
  if (!module_) {
    owned_ = std::make_unique<engine::InputModule>(world.engine());
    module_ = owned_.get();
  }
}

InputDriver::~InputDriver() = default;

void InputDriver::Inject(const SDL_Event& event) {
  module_->Inject(event);
  world_.StepFrame();
}

void InputDriver::Mouse(Uint32 type, glm::vec2 point) { Inject(engine::MakeMouseEvent(type, point)); }

void InputDriver::Press(glm::vec2 p) { Mouse(SDL_MOUSEBUTTONDOWN, p); }
void InputDriver::MoveTo(glm::vec2 p) { Mouse(SDL_MOUSEMOTION, p); }
void InputDriver::Release(glm::vec2 p) { Mouse(SDL_MOUSEBUTTONUP, p); }

void InputDriver::Click(glm::vec2 p) {
  Press(p);
  Release(p);
}

// A drag takes frames + 2 frames: from x = 0 to x = 100 with 10 frames, it presses at 0, moves to
// 10, 20 and so on up to 100, then releases at 100.
void InputDriver::Drag(glm::vec2 from, glm::vec2 to, int frames) {
  if (frames < 1) frames = 1;
  Press(from);
  for (int i = 1; i <= frames; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / frames));
  Release(to);
}

void InputDriver::Key(SDL_Keycode key, bool down, bool repeat) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.type = e.type;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = key;
  Inject(e);
}

void InputDriver::Wheel(glm::vec2 p, int notches) {
  MoveTo(p);
  SDL_Event e{};
  e.type = e.wheel.type = SDL_MOUSEWHEEL;
  e.wheel.y = notches;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  Inject(e);
}

void InputDriver::PressBack() {
  Key(SDLK_ESCAPE, true);
  Key(SDLK_ESCAPE, false);
}

// Throws when there is no main camera, rather than returning a point that would send a click
// astray.
glm::vec2 InputDriver::ScreenPointOf(const glm::vec3& world) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) throw std::logic_error("no main camera to look through");
  return camera->WorldToScreenPoint(world);
}

}  // namespace testing_support
