/*
 * Shows a currency amount and counts up to it after a large enough gain; Refresh chooses between
 * counting and jumping, and OnUpdate advances the count.
 */
#include "economy/screens/resource_display.h"

#include "economy/resource_manager.h"
#include "engine/time.h"
#include "engine/ui/text.h"

namespace brimvale {

void ResourceDisplay::OnStart() {
  if (auto* manager = ResourceManager::Instance())
    resources = manager->OnResourceUpdate.Connect([this] { Refresh(); });
  Refresh();
}

void ResourceDisplay::Refresh() {
  const auto* manager = ResourceManager::Instance();
  if (!manager) return;
  const double amount = manager->GetAmount(toDisplay);
  // During a count the new amount is compared with the pending target, not the figure on screen.
  // The first display, losses and small gains are shown at once.
  const double base = counting_ ? target_ : shown_;
  if (countUpSeconds > 0.0f && shownOnce_ && amount - base > base * kCountUpShare) {
    from_ = shown_;
    target_ = amount;
    elapsed_ = 0.0f;
    counting_ = true;
    return;
  }
  counting_ = false;
  Show(amount);
}

void ResourceDisplay::OnUpdate() {
  if (!counting_) return;
  // Unscaled time keeps the count running when game time is slowed or paused.
  elapsed_ += engine::Time::unscaledDeltaTime();
  const float k = elapsed_ / countUpSeconds;
  if (k >= 1.0f) {
    counting_ = false;
    Show(target_);
    return;
  }
  // Halfway through, k = 0.5 gives 0.75, so a count from 100 to 200 shows 175.
  const double eased = 1.0 - (1.0 - k) * (1.0 - k);  // fast at first, settling on the amount
  Show(from_ + (target_ - from_) * eased);
}

void ResourceDisplay::Show(double amount) {
  shown_ = amount;
  shownOnce_ = true;
  const std::string text = ResourceManager::CurrencyToString(amount);
  if (plainLabel) plainLabel->text = text;
  if (richLabel) richLabel->text = text;
}

}  // namespace brimvale
