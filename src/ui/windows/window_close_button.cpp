/*
 * Connects the close button under a window's frame to that window's Hide.
 */
#include "ui/windows/window_close_button.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "ui/windows/ui_window.h"

namespace brimvale {

WindowCloseButton& WindowCloseButton::AttachTo(engine::GameObject& windowRoot, UIWindow& window) {
  // Depends on the child names that UiLook::BuildWindow gives; both must exist.
  engine::GameObject* close = windowRoot.FindChild("Frame")->FindChild("Close");
  auto& closer = close->AddComponent<WindowCloseButton>();
  closer.window = &window;
  return closer;
}

void WindowCloseButton::OnCreate() {
  if (auto* button = gameObject().GetComponent<engine::ui::Button>())
    click = button->onClick.Connect([this] {
      // Read at click time, so AttachTo can set it after the connection is made.
      if (window) window->Hide();
    });
}

}  // namespace brimvale
