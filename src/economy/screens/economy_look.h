#pragma once

#include <glm/glm.hpp>
#include <string>

#include "ui/windows/window_close_button.h"
#include "engine/game_object.h"
#include "ui/windows/ui_look.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class ScrollRect;
class Text;
}  // namespace ui
}  // namespace engine

namespace brimvale {

// Pieces the economy's screens share on top of the game's look: row cards, headings,
// badges and scrolling lists.
class EconomyLook {
 public:
  static constexpr glm::vec4 kRowCream{0.953f, 0.894f, 0.784f, 1.0f};  // #F3E4C8
  static constexpr glm::vec4 kSoftText{0.420f, 0.318f, 0.376f, 1.0f};  // frame line, lighter
  static constexpr glm::vec4 kGem{0.820f, 0.290f, 0.839f, 1.0f};       // #D14AD6

  template <class Window>
  struct Built {
    engine::GameObject* root = nullptr;
    engine::GameObject* frame = nullptr;
    Window* window = nullptr;
  };
  // A hidden window of the game's look whose close button closes it; `Window` is UIWindow or
  // a kind of it.
  template <class Window>
  static Built<Window> BuildWindow(engine::GameObject* canvas, const std::string& name, const std::string& title) {
    engine::GameObject* root = UiLook::BuildWindow(canvas, name, title, false);
    auto& window = root->AddComponent<Window>();
    WindowCloseButton::AttachTo(*root, window);
    return {root, root->FindChild("Frame"), &window};
  }

  struct ScrollList {
    engine::ui::ScrollRect* scroll = nullptr;
    // Hangs from the top of the viewport and spans its width; give it a layout group.
    engine::GameObject* content = nullptr;
  };
  // A clipped viewport that scrolls its content vertically by dragging.
  static ScrollList AddScrollList(engine::GameObject* parent, const std::string& name, glm::vec2 size,
                                  glm::vec2 position);

  // A plain rounded-looking card behind a row of a list.
  static engine::GameObject* AddRowCard(engine::GameObject* parent, const std::string& name, glm::vec2 size,
                                        glm::vec2 position = {});
  // A bold heading in the frame's line colour, left aligned.
  static engine::ui::Text& AddHeading(engine::GameObject* parent, const std::string& name, const std::string& text,
                                      glm::vec2 position, float width = 780.0f);
  // The red "!" dot, inactive until someone shows it.
  static engine::GameObject* AddBadge(engine::GameObject* parent, glm::vec2 position, float size = 48.0f);
  // The centred label UiLook puts on a button.
  static engine::ui::Text& ButtonLabel(engine::ui::Button& button);
};

}  // namespace brimvale
