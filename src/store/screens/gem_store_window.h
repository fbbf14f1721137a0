#pragma once

#include <vector>

#include "engine/object.h"
#include "store/gem_store_settings.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace brimvale {

class IAPStoreManager;
class PremiumPurchase;
class PurchaseFlourish;
class UIPopup;

// The "Gems" window: the gems held, the two bought totals, one card per item with its picture,
// label and price button, and the confirmation popup.
class GemStoreWindow {
 public:
  struct Parts {
    engine::Ref<IAPStoreManager> store;
    std::vector<engine::Ref<PremiumPurchase>> items;       // in the settings' order
    std::vector<engine::Ref<engine::ui::Button>> buyButtons;  // the same order
    engine::Ref<UIPopup> confirm;
    engine::Ref<engine::ui::Button> confirmBuy;
    engine::Ref<engine::ui::Button> close;
    engine::Ref<PurchaseFlourish> flourish;
  };

  // Built hidden: the window under `windowsCanvas`, its popup under `popupsCanvas`.
  static Parts Build(engine::GameObject* windowsCanvas, engine::GameObject* popupsCanvas,
                     const std::vector<GemStoreItemSetting>& settings);
};

}  // namespace brimvale
