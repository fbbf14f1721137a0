#pragma once

#include <functional>
#include <string>

#include "core/shared_types.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace brimvale {

// A buy button, pressable only while the player can afford its price.
class ResourceDependentButton : public engine::Component {
 public:
  int price = 0;
  Resource resourceType = Resource::Gems;
  engine::Ref<engine::ui::Text> priceText;

  // "<sprite index=N> price", N the currency's icon.
  static std::string PriceLabel(Resource type, int price);

  void Initialize();
  void Setup(int newPrice, std::function<void()> clickAction);
  void UpdateActivity();
  engine::ui::Button* button() const { return button_.get(); }

  void OnCreate() override;
  void OnStart() override;

 private:
  engine::Ref<engine::ui::Button> button_;
  bool isInitialized = false;
  engine::Subscription assignedAction;
  engine::Subscription resources;
};

}  // namespace brimvale
