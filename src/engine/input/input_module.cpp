/*
 * Collects SDL events as they arrive and turns them into input state and pointer events once per
 * frame. Inject only queues; BeforeUpdate clears the previous frame's edges, handles the queued
 * events in order, flushes the router and then raises the back presses. Mouse and touch both end
 * up in router_, the mouse under a fixed id and each finger under its own.
 */
#include "engine/input/input_module.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/screen.h"

namespace engine {

namespace {
// The module constructed last is the current one; its destructor clears this only if no later
// module has taken over.
InputModule* g_current = nullptr;

// The result indexes the button arrays; -1 marks a button that is not tracked, and the caller
// drops it.
int ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}
}  // namespace

InputModule::InputModule(Engine& engine) : engine_(engine) {
  queue_.reserve(64);
  processing_.reserve(64);
  engine_.AddModule(this);
  if (Application* app = Application::Current())
    platformEvents_ = app->platformEvent.Connect([this](const SDL_Event& e) { Inject(e); });
  g_current = this;
}

InputModule::~InputModule() {
  if (g_current == this) g_current = nullptr;
  // The engine may already be gone or replaced, so its address is compared before the reference is
  // used.
  if (Engine::Exists() && &Engine::Current() == &engine_) engine_.RemoveModule(this);
}

InputModule* InputModule::Current() { return g_current; }

void InputModule::Inject(const SDL_Event& event) { queue_.push_back(event); }

void InputModule::BeforeUpdate() {
  keys_.BeginFrame();
  buttonDown_.fill(false);
  buttonUp_.fill(false);
  backPresses_ = 0;
  processing_.swap(queue_);  // handlers may inject; those wait for the next frame
  // Raised once per frame however many events came, and before they are handled, so listeners
  // still see the old pointer position and held keys.
  if (std::any_of(processing_.begin(), processing_.end(), IsInput)) inputArrived.Invoke();
  for (const SDL_Event& e : processing_) Handle(e);
  processing_.clear();
  router_.Flush();
  // Comes after the router's flush, so the frame's pointer events are dealt with before anything
  // reacts to the back key.
  for (int i = 0; i < backPresses_; ++i) backPressed.Invoke();
}

bool InputModule::IsInput(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: return true;
    default: return false;
  }
}

void InputModule::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: HandleMouseButton(e.button, true); break;
    case SDL_MOUSEBUTTONUP: HandleMouseButton(e.button, false); break;
    case SDL_MOUSEMOTION:
      // SDL also reports touches as mouse events under this id; handling both would move the
      // pointer twice for one touch.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // finger events carry touches
      pointerPosition_ = WindowToScreen(e.motion.x, e.motion.y);
      router_.Move(kMousePointerId, pointerPosition_);
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      router_.Scroll(pointerPosition_, {flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleFinger(e.tfinger); break;
    case SDL_KEYDOWN: HandleKey(e.key, true); break;
    case SDL_KEYUP: HandleKey(e.key, false); break;
    case SDL_WINDOWEVENT:
      // The release may go to another window once focus is lost, so open presses are cancelled
      // rather than left hanging.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) router_.CancelAll();
      break;
    default: break;
  }
}

void InputModule::HandleMouseButton(const SDL_MouseButtonEvent& e, bool down) {
  if (e.which == SDL_TOUCH_MOUSEID) return;
  const int button = ButtonIndex(e.button);
  if (button < 0) return;
  pointerPosition_ = WindowToScreen(e.x, e.y);
  // Edges are set only on a real change of the held state. A press and a release within one frame
  // set both flags, so a quick click is not lost.
  if (down && !buttonHeld_[button]) buttonDown_[button] = true;
  if (!down && buttonHeld_[button]) buttonUp_[button] = true;
  buttonHeld_[button] = down;
  if (button != 0) return;  // only the primary button drives pointer events
  if (down)
    router_.Press(kMousePointerId, pointerPosition_);
  else
    router_.Release(kMousePointerId, pointerPosition_);
}

void InputModule::HandleFinger(const SDL_TouchFingerEvent& e) {
  // SDL gives finger positions as fractions of the window, so x = 0.5 on a screen 800 wide becomes
  // 400.
  pointerPosition_ = {e.x * static_cast<float>(Screen::width()), e.y * static_cast<float>(Screen::height())};
  const std::int64_t id = static_cast<std::int64_t>(e.fingerId);
  if (e.type == SDL_FINGERDOWN)
    router_.Press(id, pointerPosition_);
  else if (e.type == SDL_FINGERMOTION)
    router_.Move(id, pointerPosition_);
  else
    router_.Release(id, pointerPosition_);
}

void InputModule::HandleKey(const SDL_KeyboardEvent& e, bool down) {
  Key key;
  if (!KeyFromKeycode(e.keysym.sym, key)) return;
  if (down) {
    // Read before Press changes it: holding Escape down sends repeated key events, and only the
    // first may count as a back press.
    const bool wasHeld = keys_.Held(key);
    keys_.Press(key);
    if (key == Key::Escape && !wasHeld && !e.repeat) ++backPresses_;
  } else {
    keys_.Release(key);
  }
}

// Window pixels to drawn pixels: they differ when the window is scaled (high-DPI).
glm::vec2 InputModule::WindowToScreen(int x, int y) const {
  glm::vec2 p{static_cast<float>(x), static_cast<float>(y)};
  const Application* app = Application::Current();
  if (!app || !app->window()) return p;
  int w = 0, h = 0;
  SDL_GetWindowSize(app->window(), &w, &h);
  // Guards the division below; a window without a size leaves the point unscaled.
  if (w <= 0 || h <= 0) return p;
  // With a window 400 wide and a screen 800 wide, x = 100 becomes 100 * 800 / 400 = 200.
  return {p.x * Screen::width() / w, p.y * Screen::height() / h};
}

}  // namespace engine
