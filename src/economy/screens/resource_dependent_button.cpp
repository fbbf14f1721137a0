/*
 * Keeps a buy button's price label, click action and pressable state together, rechecking the
 * balance on every resource update.
 */
#include "economy/screens/resource_dependent_button.h"

#include "economy/resource_manager.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace brimvale {

std::string ResourceDependentButton::PriceLabel(Resource type, int price) {
  // An enum value of 1 and a price of 50 give "<sprite index=1> 50".
  return "<sprite index=" + std::to_string(static_cast<int>(type)) + "> " + std::to_string(price);
}

void ResourceDependentButton::OnCreate() {
  if (!isInitialized) Initialize();
  if (auto* manager = ResourceManager::Instance())
    resources = manager->OnResourceUpdate.Connect([this] { UpdateActivity(); });
}

void ResourceDependentButton::OnStart() { UpdateActivity(); }

void ResourceDependentButton::Initialize() {
  // Set first, because UpdateActivity below calls back into Initialize while this is false.
  isInitialized = true;
  if (priceText) priceText->text = PriceLabel(resourceType, price);
  button_ = gameObject().GetComponent<engine::ui::Button>();
  UpdateActivity();
}

void ResourceDependentButton::Setup(int newPrice, std::function<void()> clickAction) {
  // The price comes before Initialize, which reads it for the label and the balance check.
  price = newPrice;
  Initialize();
  // Drops the previous action, so a repeated Setup does not run both on one click.
  assignedAction.Disconnect();
  if (button_ && clickAction) assignedAction = button_->onClick.Connect(std::move(clickAction));
}

void ResourceDependentButton::UpdateActivity() {
  if (!isInitialized) Initialize();
  const auto* manager = ResourceManager::Instance();
  if (button_) button_->interactable = manager && manager->GetAmount(resourceType) >= price;
}

}  // namespace brimvale
