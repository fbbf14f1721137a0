#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "store/screens/iap_store_manager.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace brimvale {

// Says what a purchase gave, over the store: gold counts up to what was added, a bonus or a
// refill pops up, then the line fades.
class PurchaseFlourish : public engine::Component {
 public:
  static constexpr double kCountSeconds = 0.8;
  static constexpr double kHoldSeconds = 1.0;

  // The line's object (a backing with the label on it), faded through its group.
  engine::Ref<engine::ui::CanvasGroup> line;
  engine::Ref<engine::ui::Text> label;

  void ListenTo(IAPStoreManager& store);
  // The line a purchase ends on ("+12.4K gold", "+10% income", ...); empty for a chest, which
  // has its own window.
  static std::string FinalText(const IAPStoreManager::Purchase& purchase);

 private:
  engine::Routine Play(IAPStoreManager::Purchase purchase, std::string text);

  engine::Subscription bought;
  std::shared_ptr<engine::RoutineState> playing;
};

}  // namespace brimvale
