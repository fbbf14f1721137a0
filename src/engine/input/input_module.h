#pragma once

#include <SDL.h>

#include <glm/glm.hpp>

#include <array>
#include <vector>

#include "engine/engine_module.h"
#include "engine/event.h"
#include "engine/input/key_state.h"
#include "engine/input/pointer_router.h"

namespace engine {

class Engine;

// Reads the platform's mouse, touch and key events and routes them at the frame's input step.
// Listens to the application's events when there is an application; tests hand it the same
// events through Inject. Joins the engine when made and leaves when destroyed.
class InputModule : public EngineModule {
 public:
  static constexpr std::int64_t kMousePointerId = -1;
  static constexpr int kMouseButtons = 3;  // left, right, middle

  explicit InputModule(Engine& engine);
  ~InputModule() override;
  InputModule(const InputModule&) = delete;
  InputModule& operator=(const InputModule&) = delete;

  static InputModule* Current();

  // Queued until the next input step, like the platform's own events.
  void Inject(const SDL_Event& event);
  void BeforeUpdate() override;

  Event<> backPressed;  // once per press of Escape / the back key
  Event<> inputArrived;  // once per frame that had pointer or key input, before it is routed

  const KeyState& keys() const { return keys_; }
  const PointerRouter& pointers() const { return router_; }
  glm::vec2 pointerPosition() const { return pointerPosition_; }
  bool MouseButton(int button) const { return Valid(button) && buttonHeld_[button]; }
  bool MouseButtonDown(int button) const { return Valid(button) && buttonDown_[button]; }
  bool MouseButtonUp(int button) const { return Valid(button) && buttonUp_[button]; }
  int backPressesThisFrame() const { return backPresses_; }

 private:
  static bool Valid(int button) { return button >= 0 && button < kMouseButtons; }
  static bool IsInput(const SDL_Event& event);
  void Handle(const SDL_Event& event);
  void HandleMouseButton(const SDL_MouseButtonEvent& e, bool down);
  void HandleFinger(const SDL_TouchFingerEvent& e);
  void HandleKey(const SDL_KeyboardEvent& e, bool down);
  glm::vec2 WindowToScreen(int x, int y) const;

  Engine& engine_;
  Subscription platformEvents_;
  std::vector<SDL_Event> queue_;
  std::vector<SDL_Event> processing_;
  KeyState keys_;
  PointerRouter router_;
  glm::vec2 pointerPosition_{0.0f};
  std::array<bool, kMouseButtons> buttonHeld_{}, buttonDown_{}, buttonUp_{};
  int backPresses_ = 0;
};

}  // namespace engine
