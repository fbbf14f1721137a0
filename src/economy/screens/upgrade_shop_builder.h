#pragma once

#include <vector>

#include "engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace brimvale {

class ResourceDisplay;
class UIWindow;
class UpgradeButton;
class UpgradeShop;

// The upgrade shop window: the gold held, one tab per element and, on each tab's page, the
// spawn level, spawn rate and double spawn upgrades with their prices.
class UpgradeShopBuilder {
 public:
  struct Parts {
    engine::Ref<UIWindow> window;
    engine::Ref<UpgradeShop> shop;
    engine::Ref<engine::ui::Button> close;
    engine::Ref<ResourceDisplay> gold;
    std::vector<engine::Ref<engine::ui::Toggle>> tabs;                   // by ElementType
    std::vector<std::vector<engine::Ref<UpgradeButton>>> rows;           // [element][UpgradeType]
    std::vector<std::vector<engine::Ref<engine::ui::Button>>> buyButtons;  // [element][UpgradeType]
  };

  // Built hidden under the canvas; the upgrade and currency managers are found when it opens.
  static Parts Build(engine::GameObject* canvas);
};

}  // namespace brimvale
