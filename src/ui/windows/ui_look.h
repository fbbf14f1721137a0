#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/ui/rect.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace brimvale {

// The game's one look for frames, labels and buttons, built from the art in assets/art/ui.
// Builders return objects inactive when asked, so templates can be wired before any hook runs.
class UiLook {
 public:
  static constexpr glm::vec4 kPanelCream{1.0f, 0.973f, 0.918f, 1.0f};        // #FFF8EA
  static constexpr glm::vec4 kFrameLine{0.290f, 0.196f, 0.251f, 1.0f};       // #4A3240
  static constexpr glm::vec4 kWhite{1.0f};
  static constexpr glm::vec4 kGold{1.0f, 0.796f, 0.227f, 1.0f};              // #FFCB3A
  static constexpr glm::vec4 kNight{0.169f, 0.137f, 0.251f, 1.0f};           // #2B2340
  static constexpr glm::vec4 kDim{0.106f, 0.078f, 0.125f, 0.55f};            // behind popups

  // A rectangle anchored at `anchor`, placed by its centre.
  static engine::ui::RectTransform& AddRect(engine::GameObject* object, glm::vec2 size, glm::vec2 position = {},
                                            glm::vec2 anchor = glm::vec2(0.5f));
  static engine::ui::RectTransform& AddStretched(engine::GameObject* object);
  static engine::GameObject* MakeChild(engine::GameObject* parent, const std::string& name, bool active = true);

  static engine::ui::Image& AddImage(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                     glm::vec2 size, glm::vec2 position = {});
  static engine::ui::Image& AddFullScreenImage(engine::GameObject* parent, const std::string& name,
                                               const std::string& sprite, glm::vec4 color = glm::vec4(1.0f));
  static engine::ui::Text& AddLabel(engine::GameObject* parent, const std::string& name, const std::string& text,
                                    float fontSize, glm::vec2 size, glm::vec2 position = {},
                                    glm::vec4 color = kFrameLine, bool bold = false);
  // A pill button with a centred label; `sprite` picks the colour (button.svg, button_green.svg).
  static engine::ui::Button& AddButton(engine::GameObject* parent, const std::string& name, const std::string& label,
                                       glm::vec2 position, const std::string& sprite = "art/ui/button.svg",
                                       glm::vec2 size = {320.0f, 112.0f});

  // A full-screen window: frame with a header band, its title and a close button.
  static engine::GameObject* BuildWindow(engine::GameObject* parent, const std::string& name, const std::string& title,
                                         bool active = true);
  // A popup: dimmed backdrop, panel, title and body text; buttons are added by the caller.
  static engine::GameObject* BuildPopup(engine::GameObject* parent, const std::string& name, const std::string& title,
                                        const std::string& body, bool active = true);
  // One toast wired to a Message component: the message handler's template.
  static engine::GameObject* BuildToast(engine::GameObject* parent);
  // A loading bar (back and clipped fill); returns the fill image.
  static engine::ui::Image& AddLoadingBar(engine::GameObject* parent, glm::vec2 position, float width = 600.0f);

  // An inactive full-screen object: a dimmed backdrop and a framed panel in the middle.
  static engine::GameObject* BuildModal(engine::GameObject* parent, const std::string& name,
                                        const std::string& panelName, const std::string& sprite, glm::vec2 size);

  // Where the content of a window's frame starts below its header, in the window's space.
  static constexpr float kWindowHeaderHeight = 150.0f;
  static constexpr glm::vec2 kWindowSize{900.0f, 1400.0f};
  static constexpr glm::vec2 kPopupSize{800.0f, 560.0f};
};

}  // namespace brimvale
