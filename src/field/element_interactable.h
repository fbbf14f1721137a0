#pragma once

#include "core/shared_types.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine::ui {
class Selectable;
}

namespace brimvale {

// An element button that follows the element's unlock: pressable while unlocked, or, when
// inverted (the unlock screen's choices), only while still locked.
class ElementInteractable : public engine::Component {
 public:
  ElementType element = ElementType::Grass;
  engine::Ref<engine::ui::Selectable> ui;
  bool inverted = false;
  engine::Event<bool> onStateChange;
  engine::Event<> onUnlock;

  void Refresh();

  void OnStart() override;

 private:
  engine::Subscription elementUnlock;
};

}  // namespace brimvale
