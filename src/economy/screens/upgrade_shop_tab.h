#pragma once

#include "core/shared_types.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Toggle;
}

namespace brimvale {

// One element's tab of the upgrade shop: usable while the element is unlocked, and showing
// the element's page while it is on.
class UpgradeShopTab : public engine::Component {
 public:
  ElementType element = ElementType::Grass;
  engine::Ref<engine::ui::Toggle> toggle;
  engine::Ref<engine::GameObject> page;
  engine::Ref<engine::GameObject> lockIcon;  // may be absent

  void Refresh();

  void OnCreate() override;
  void OnEnable() override;

 private:
  engine::Subscription unlocks;
  engine::Subscription toggled;
};

}  // namespace brimvale
