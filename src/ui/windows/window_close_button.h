#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace brimvale {

class UIWindow;

// Closes its window when the button on the same object is pressed.
class WindowCloseButton : public engine::Component {
 public:
  engine::Ref<UIWindow> window;

  // Puts one on the close button UiLook::BuildWindow made under the window's frame.
  static WindowCloseButton& AttachTo(engine::GameObject& windowRoot, UIWindow& window);

  void OnCreate() override;

 private:
  engine::Subscription click;
};

}  // namespace brimvale
