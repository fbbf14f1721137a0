#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace brimvale {

class ConsumableDependentSelectable;
class PlayerBattlerBehaviour;

// The consumable buttons while the player waits between two consumables: each button is
// switched off under a dark sweep that empties as the wait runs out, with the seconds left.
class ConsumableCooldownDisplay : public engine::Component {
 public:
  struct Slot {
    engine::Ref<ConsumableDependentSelectable> button;
    engine::Ref<engine::ui::Image> sweep;
    engine::Ref<engine::ui::Text> seconds;
  };
  engine::Ref<PlayerBattlerBehaviour> player;
  std::vector<Slot> slots;

  void OnUpdate() override;

 private:
  void SetCooling(bool cooling);
  bool cooling_ = false;
};

}  // namespace brimvale
