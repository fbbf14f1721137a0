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
class ToggleGroup;
}  // namespace ui
}  // namespace engine

namespace brimvale {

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
    engine::Ref<engine::ui::ToggleGroup> elementGroup;
    engine::Ref<ElementToggleIndicator> newestMarker;
    engine::Ref<engine::ui::Text> levelLabel;
    engine::Ref<engine::ui::Image> chosenElement;
    engine::Ref<engine::ui::Image> progressBar;
  };
  // Progress bar, spawn level, chosen element and one button per unlocked element around the
  // preview spot; a tap on an element chooses it on the spawner.
  static SpawnerPanel BuildSpawnerPanel(engine::GameObject* canvas, CreatureSpawner& spawner, glm::vec2 previewWorld);
  // Hands the panel's parts to the spawner, which must not have started yet.
  static void ShowSpawnerOn(const SpawnerPanel& panel, CreatureSpawner& spawner);

  // What each button of the bottom bar opens.
  struct BottomBarActions {
    std::function<void()> shop;
    std::function<void()> trinkets;
    std::function<void()> achievements;
    std::function<void()> gemStore;
    std::function<void()> options;
  };
  struct BottomBar {
    engine::Ref<engine::ui::Button> shop;
    engine::Ref<engine::ui::Button> trinkets;
    engine::Ref<engine::ui::Button> achievements;
    engine::Ref<engine::ui::Button> gemStore;
    engine::Ref<engine::ui::Button> options;
    // The marks that something waits behind a button; the caller adds what decides them.
    engine::Ref<engine::GameObject> shopBadge;
    engine::Ref<engine::GameObject> trinketsBadge;
    engine::Ref<engine::GameObject> achievementsBadge;
  };
  static BottomBar BuildBottomBar(engine::GameObject* canvas, const BottomBarActions& open);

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
