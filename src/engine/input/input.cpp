/*
 * Answers each query from the InputModule that is current at the moment of the call, so nothing is
 * cached here and a replaced module is picked up at once. The Down and Up reads and backPressed
 * hold for one frame, because the module resets them at the start of its BeforeUpdate.
 */
#include "engine/input/input.h"

#include "engine/input/input_module.h"

namespace engine {

glm::vec2 Input::mousePosition() {
  const InputModule* m = InputModule::Current();
  return m ? m->pointerPosition() : glm::vec2(0.0f);
}
bool Input::GetMouseButton(int button) {
  const InputModule* m = InputModule::Current();
  return m && m->MouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
  const InputModule* m = InputModule::Current();
  return m && m->MouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
  const InputModule* m = InputModule::Current();
  return m && m->MouseButtonUp(button);
}
int Input::touchCount() {
  const InputModule* m = InputModule::Current();
  return m ? static_cast<int>(m->pointers().pressedCount()) : 0;
}
bool Input::GetKey(Key key) {
  const InputModule* m = InputModule::Current();
  return m && m->keys().Held(key);
}
bool Input::GetKeyDown(Key key) {
  const InputModule* m = InputModule::Current();
  return m && m->keys().Down(key);
}
bool Input::GetKeyUp(Key key) {
  const InputModule* m = InputModule::Current();
  return m && m->keys().Up(key);
}
bool Input::backPressed() {
  const InputModule* m = InputModule::Current();
  // Several presses within one frame still read as a single true; the module's backPressed event
  // is raised once for each.
  return m && m->backPressesThisFrame() > 0;
}

}  // namespace engine
