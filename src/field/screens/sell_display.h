#pragma once

#include "engine/event.h"
#include "engine/object.h"
#include "ui/windows/ui_popup.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace brimvale {

class CreatureBehaviour;
class NodeManager;

// The popup a tap on a creature opens: what it is and what it sells for.
class SellDisplay : public UIPopup {
 public:
  engine::Ref<engine::GameObject> goldAmountHolder;
  engine::Ref<engine::ui::Text> goldAmount;
  engine::Ref<engine::ui::Button> sellButton;
  engine::Ref<engine::ui::Button> closeButton;
  engine::Ref<engine::GameObject> creatureParentObject;
  engine::Ref<engine::ui::Image> creaturePortrait;
  engine::Ref<engine::ui::Text> nameLabel;
  engine::Ref<engine::ui::Text> levelLabel;
  engine::Ref<engine::ui::Text> descriptionLabel;
  engine::Ref<engine::ui::Text> dpsLabel;
  engine::Ref<engine::ui::Text> hpLabel;
  engine::Ref<engine::ui::Text> goldLabel;
  engine::Ref<engine::ui::Image> typeIcon;
  engine::Ref<engine::GameObject> creature;

  // Taps show nothing while this is false; the scene decides when selling opens.
  bool Available() const { return available; }
  void SetAvailable(bool value) { available = value; }

  void UpdateDisplay(CreatureBehaviour& toSell);
  // Listens to the node manager's taps on creatures.
  void ListenTo(NodeManager& nodes);

  void OnCreate() override;

  // The popup, hidden, under a canvas object.
  static SellDisplay& Build(engine::GameObject* canvas);

 private:
  bool available = false;
  engine::Subscription sellClick;
  engine::Subscription closeClick;
  engine::Subscription taps;
};

}  // namespace brimvale
