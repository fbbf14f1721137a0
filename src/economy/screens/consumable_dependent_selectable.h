#pragma once

#include "core/shared_types.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine::ui {
class Selectable;
class Text;
}  // namespace engine::ui

namespace brimvale {

// A control usable only while the player holds at least one of a consumable.
class ConsumableDependentSelectable : public engine::Component {
 public:
  Consumable dependency = Consumable::Potion;
  engine::Ref<engine::ui::Selectable> selectable;
  engine::Ref<engine::ui::Text> amountLabel;

  bool DefaultState() const { return defaultState; }
  void SetDefaultState(bool value) { defaultState = value; }

  void UpdateInteraction();

  void OnCreate() override;
  void OnEnable() override;

 private:
  bool defaultState = true;
  engine::Subscription consumables;
};

}  // namespace brimvale
