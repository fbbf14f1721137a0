#pragma once

#include <memory>
#include <string>

#include "economy/trinket.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace brimvale {

class TrinketEquipScreen;

// A trinket card: in the collection, or one of the three slots (equippedDisplay).
class TrinketDisplay : public engine::Component {
 public:
  static constexpr const char* kLockedMessage = "Find pieces in chests to unlock this trinket.";
  static constexpr float kLockedMessageSeconds = 3.0f;

  static TrinketDisplay* Selected();

  bool equippedDisplay = false;
  int slotID = 0;
  engine::Ref<engine::ui::Button> selectButton;  // a tap on the card
  engine::Ref<engine::ui::Button> levelUpButton;
  engine::Ref<engine::ui::Text> levelUpButtonLabel;
  engine::Ref<engine::ui::Button> assignButton;
  engine::Ref<engine::ui::Text> levelLabel;
  engine::Ref<engine::ui::Text> xpLabel;
  engine::Ref<engine::ui::Image> xpBar;
  engine::Ref<engine::ui::Text> effectLabel;
  engine::Ref<engine::ui::Text> percentageLabel;
  engine::Ref<engine::GameObject> effectHolder;
  engine::Ref<engine::ui::Image> trinketIcon;
  engine::Ref<engine::GameObject> bottomBar;
  engine::Ref<engine::GameObject> menu;
  engine::Ref<engine::GameObject> emptyMarker;  // shown while the card has no trinket; may be absent

  const std::shared_ptr<Trinket>& DisplayedTrinket() const { return trinket; }

  void Setup(std::shared_ptr<Trinket> t, TrinketEquipScreen* screen);
  void Refresh();
  void Select();
  void CloseMenu();

  // "+10%" for level 5 at 2 % a level.
  static std::string PercentageText(const Trinket& t);

  void OnDestroy() override;

 private:
  void OnAssign();

  std::shared_ptr<Trinket> trinket;
  engine::Ref<TrinketEquipScreen> equipScreen;
  engine::Subscription trinketUpdates;
  engine::Subscription selectClick;
  engine::Subscription levelUpClick;
  engine::Subscription assignClick;
};

}  // namespace brimvale
