#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "scenes/screens/options_window.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace brimvale {

class PremiumPurchase;
class UIWindow;

// Names the field screen's controls, so that a player script and the scenario tests find
// them without knowing how the screen is put together.
class FieldHudWidgets : public engine::Component {
 public:
  static FieldHudWidgets* Find();

  // Top bar.
  engine::Ref<engine::ui::Text> goldLabel;
  engine::Ref<engine::ui::Text> gemsLabel;
  engine::Ref<engine::ui::Text> incomeLabel;
  // Bottom bar.
  engine::Ref<engine::ui::Button> shopButton;
  engine::Ref<engine::ui::Button> trinketsButton;
  engine::Ref<engine::ui::Button> achievementsButton;
  engine::Ref<engine::ui::Button> gemStoreButton;
  engine::Ref<engine::ui::Button> optionsButton;
  engine::Ref<engine::GameObject> shopBadge;
  engine::Ref<engine::GameObject> trinketsBadge;
  engine::Ref<engine::GameObject> achievementsBadge;
  // Spawner panel, by ElementType.
  std::vector<engine::Ref<engine::ui::Toggle>> elementButtons;
  engine::Ref<engine::ui::Text> spawnLevelLabel;
  // Boosts, by OptionalBonusType.
  std::vector<engine::Ref<engine::ui::Button>> boostButtons;
  // The introduction's two answers.
  engine::Ref<engine::GameObject> introduction;
  engine::Ref<engine::ui::Button> introOptionOne;
  engine::Ref<engine::ui::Button> introOptionTwo;
  // The tutorial's instruction.
  engine::Ref<engine::ui::Text> tutorialLabel;
  // The upgrade shop and its buttons, by element then upgrade type (empty where absent).
  engine::Ref<UIWindow> upgradeShop;
  std::vector<std::vector<engine::Ref<engine::ui::Button>>> upgradeButtons;
  engine::Ref<engine::ui::Button> upgradeShopClose;
  // The gem store: its items and their buy buttons in the store's order, the popup's buy.
  engine::Ref<UIWindow> gemStoreWindow;
  std::vector<engine::Ref<PremiumPurchase>> gemStoreItems;
  std::vector<engine::Ref<engine::ui::Button>> gemStoreBuyButtons;
  engine::Ref<engine::ui::Button> gemStoreConfirmBuy;
  // The options window and its controls.
  engine::Ref<UIWindow> optionsWindow;
  OptionsWindow::Parts options;
  // The battle zone and the out-of-tokens popup's OK.
  engine::Ref<engine::GameObject> battleZone;
  // The battle panel's controls over the zone.
  engine::Ref<engine::ui::Button> declineBattleButton;
  engine::Ref<engine::ui::Button> requestBattleButton;
  engine::Ref<engine::ui::Button> dailyBattleButton;
  engine::Ref<engine::ui::Button> insufficientEnergyOk;
  // Target practice: starts a round once its cooldown has run out.
  engine::Ref<engine::ui::Button> minigameButton;
};

}  // namespace brimvale
