#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace brimvale {

class UIPopup;

// A popup that asks before something is done: a title, a text, the button that does it and
// one that backs out (which only hides the popup).
class ConfirmPopup {
 public:
  struct Parts {
    engine::Ref<UIPopup> popup;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::ui::Text> body;
    engine::Ref<engine::ui::Button> confirm;
    engine::Ref<engine::ui::Button> cancel;
  };

  // Hidden under `canvas`; the panel is `size` (the game's popup size by default).
  static Parts Build(engine::GameObject* canvas, const std::string& name, const std::string& title,
                     const std::string& body, const std::string& confirmLabel,
                     const std::string& confirmSprite = "art/ui/button_green.svg", glm::vec2 size = {800.0f, 560.0f});
};

}  // namespace brimvale
