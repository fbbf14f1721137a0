/*
 * Shows a short animated line after each store purchase that has a text. ListenTo subscribes to
 * the store's event, FinalText words the result, and Play runs as a routine that pops or counts,
 * holds, then fades the line.
 */
#include "store/screens/purchase_flourish.h"

#include <algorithm>
#include <cmath>

#include "economy/resource_manager.h"
#include "ui/audio/sound_cue.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "store/screens/premium_purchase.h"

namespace brimvale {

std::string PurchaseFlourish::FinalText(const IAPStoreManager::Purchase& purchase) {
  const PremiumPurchase& item = purchase.item;
  switch (item.type) {
    case PremiumPurchaseType::Chest: return "";
    case PremiumPurchaseType::InstantIncome:
      return "+<sprite=0> " + ResourceManager::CurrencyToString(purchase.goldAdded);
    case PremiumPurchaseType::EarningsMultiplier:
      return "+" + std::to_string(std::lround(item.amount * 100.0f)) + "% income";
    case PremiumPurchaseType::TimeAway:
      // The amount is in seconds: 7200 gives "+2 hours away".
      return "+" + std::to_string(std::lround(item.amount / 3600.0f)) + " hours away";
    case PremiumPurchaseType::TokenRefill:
      return "+" + std::to_string(IAPStoreManager::kTokenRefill) + " battle tokens";
  }
  return "";
}

void PurchaseFlourish::ListenTo(IAPStoreManager& store) {
  bought = store.onItemBought.Connect([this](const IAPStoreManager::Purchase& purchase) {
    std::string text = FinalText(purchase);
    if (text.empty() || !label || !line) return;
    // An earlier flourish is stopped first, or two routines would write to the same label and
    // alpha.
    if (playing) StopRoutine(playing);
    playing = StartRoutine(Play(purchase, std::move(text)));
  });
}

// The purchase is copied because the routine outlives the event call. Its item is still a
// reference, read only before the first wait.
engine::Routine PurchaseFlourish::Play(IAPStoreManager::Purchase purchase, std::string text) {
  engine::GameObject& shown = line->gameObject();
  shown.SetActive(true);
  // A flourish stopped in mid-fade leaves a lower alpha behind.
  line->alpha = 1.0f;
  const double gold = purchase.goldAdded;
  const bool countsUp = purchase.item.type == PremiumPurchaseType::InstantIncome && gold > 0.0;
  if (countsUp) SoundCue::Play("CoinTickUp");
  for (double t = 0.0; t < kCountSeconds; t += engine::Time::unscaledDeltaTime()) {
    const double share = t / kCountSeconds;
    // Half a sine wave: the scale goes from 1 to 1.25 at 0.4 of the 0.8 seconds and back to 1.
    const float pop = 1.0f + 0.25f * static_cast<float>(std::sin(share * 3.14159265));
    shown.transform().localScale = glm::vec3(pop, pop, 1.0f);
    label->text = countsUp ? "+<sprite=0> " + ResourceManager::CurrencyToString(gold * share) : text;
    co_await engine::NextFrame();
  }
  shown.transform().localScale = glm::vec3(1.0f);
  label->text = text;
  co_await engine::WaitRealSeconds(kHoldSeconds);
  // Alpha drops by 2 per second, so the fade takes about half a second.
  for (float alpha = 1.0f; alpha > 0.0f; alpha -= 2.0f * static_cast<float>(engine::Time::unscaledDeltaTime())) {
    line->alpha = std::max(alpha, 0.0f);
    co_await engine::NextFrame();
  }
  shown.SetActive(false);
}

}  // namespace brimvale
