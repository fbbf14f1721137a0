#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace brimvale {

class BonusManager;
class CreatureSpawner;
class ElementToggleIndicator;
class Timer;
class UIWindow;

// The field screen's bars and panels around the grid, in canvas units of the 1080 x 1920
// portrait canvas (origin at its centre, y up).
class FieldHud {
 public:
  // World units to canvas units: the camera shows 10 units of height on 1920.
  static constexpr float kCanvasPerWorldUnit = 192.0f;

  struct TopBar {
    engine::Ref<engine::ui::Text> gold;
    engine::Ref<engine::ui::Text> gems;
    engine::Ref<engine::ui::Text> income;
    // Where the bonus countdown sits.
    engine::Ref<engine::GameObject> bonusSlot;
  };
  // Gold, income per second and gems.
  static TopBar BuildTopBar(engine::GameObject* canvas);

  struct SpawnerPanel {
    std::vector<engine::Ref<engine::ui::Toggle>> elementButtons;  // by ElementType
    engine::Ref<ElementToggleIndicator> newestMarker;
  };
  // Progress bar, spawn level, chosen element and one button per unlocked element around the
  // preview spot; fills the spawner's references. The spawner must not have started yet.
  static SpawnerPanel BuildSpawnerPanel(engine::GameObject* canvas, CreatureSpawner& spawner, glm::vec2 previewWorld);

  struct BarButton {
    std::string name;
    std::string label;
    std::string icon;
    std::function<void()> onClick;
    // A badge component type is added by the caller on the returned badge object.
    bool badge = false;
  };
  struct BottomBar {
    std::vector<engine::Ref<engine::ui::Button>> buttons;
    std::vector<engine::Ref<engine::GameObject>> badges;  // null where a button has none
  };
  static BottomBar BuildBottomBar(engine::GameObject* canvas, const std::vector<BarButton>& buttons);

  // Moves the bonus manager's boost bar beside the battle zone and gives it countdowns that
  // fit there. Call before the manager's object is activated.
  static void PlaceBoostBar(BonusManager& bonuses, engine::GameObject* canvas, glm::vec2 battleZoneCanvas);
  // The countdown of a running bonus boost, in the top bar's slot.
  static Timer& BuildBonusCountdown(engine::GameObject* slot);

  // A window for what is not in the game yet: its title, a short text and a close button.
  static UIWindow& BuildComingSoonWindow(engine::GameObject* canvas, const std::string& name, const std::string& title,
                                         const std::string& text);
  // The close button of a window's frame hides the window.
  static void HideOnClose(UIWindow& window, engine::GameObject* frame);

  // Canvas point (centre origin) of a world point on the field plane.
  static glm::vec2 CanvasPointOf(glm::vec2 world) { return world * kCanvasPerWorldUnit; }
};

}  // namespace brimvale
