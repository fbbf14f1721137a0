/*
 * Runs the gem store: it looks items up by id, shows the confirmation, takes the gems and applies
 * what was bought. Initialise must run before any press, since it fills the dictionary that the
 * other methods search and connects the price buttons. A press goes either through ShowUpgrade and
 * the popup or straight to BuyItem, which pays first, then applies the effect and then tells
 * listeners. The bought income bonus and offline time are kept here as running totals and passed
 * on to the systems that use them.
 */
#include "store/screens/iap_store_manager.h"

#include <spdlog/spdlog.h>

#include <cstdio>

#include "battle/battle_energy_manager.h"
#include "core/data/data_importer.h"
#include "core/play_events.h"
#include "economy/loot_box_manager.h"
#include "economy/screens/resource_dependent_button.h"
#include "economy/resource_manager.h"
#include "economy/screens/return_to_game_handler.h"
#include "ui/audio/sound_cue.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "store/screens/premium_purchase.h"
#include "ui/windows/ui_popup.h"

namespace brimvale {

namespace {

std::string General(double value, int significantDigits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*g", significantDigits, value);
  return text;
}

}  // namespace

// The multiplier is the bonus part alone: 0.25 reads as 25%. Seven digits are about what a float
// holds, so rounding noise stays out of the text.
std::string IAPStoreManager::EarningsText(float multiplier) {
  return "Current Income Bonus : " + General(static_cast<float>(multiplier * 100.0f), 7) + "%";
}

// Takes seconds and shows hours: 5400 gives "1.5 Hours" with the unit.
std::string IAPStoreManager::OfflineTimeText(double seconds, bool withUnit) {
  return "Offline Generation Time : " + General(seconds / 3600.0, 15) + (withUnit ? " Hours" : "");
}

// Gives null for an unknown id and also for an item that no longer exists, so callers check the
// result once for both.
PremiumPurchase* IAPStoreManager::Find(const std::string& id) const {
  const auto it = upgradeDictionary.find(id);
  return it == upgradeDictionary.end() ? nullptr : it->second.get();
}

// Works in two passes. The first registers every item with the cost it was built with; the second
// overrides those the data knows. Items without data keep their built-in price, and data for
// unknown ids is skipped. The dictionary is cleared first, so this can run again; of two items
// with the same id the later one is kept.
void IAPStoreManager::Initialise(const IAPStoreData& data) {
  upgradeDictionary.clear();
  for (const auto& item : premiumItems) {
    if (!item) continue;
    upgradeDictionary[item->id] = item;
    // The handler keeps a copy of the id and looks the item up at each press, so it does not
    // depend on the item pointer from this loop.
    const std::string id = item->id;
    if (item->button) item->button->Setup(static_cast<int>(item->cost), [this, id] { PressItem(id); });
  }
  for (const PremiumPurchaseData& entry : data.GemStoreItems) {
    PremiumPurchase* item = Find(entry.ID);
    if (!item) continue;
    item->ParseFromData(entry);
    const std::string id = item->id;
    if (item->button) item->button->Setup(entry.GemCost, [this, id] { PressItem(id); });
  }
  if (totalEarningsMultiplierText) totalEarningsMultiplierText->text = EarningsText(boughtEarningsMultiplier);
}

void IAPStoreManager::PressItem(const std::string& id) {
  PremiumPurchase* item = Find(id);
  if (!item) return;
  if (item->ShowPreview)
    ShowUpgrade(id);
  else
    BuyItem(id);
}

// Fills the shared popup for one item and opens it. Each part of the popup is optional and is
// skipped when not set.
void IAPStoreManager::ShowUpgrade(const std::string& id) {
  PremiumPurchase* item = Find(id);
  if (!item) return;
  if (descriptionLabel) descriptionLabel->text = item->FormattedDescription();
  if (costText) costText->text = "<sprite index=1> " + std::to_string(static_cast<long long>(item->cost));
  if (confirmPopupIcon && item->spriteToDisplay) {
    confirmPopupIcon->sprite = item->spriteToDisplay->sprite;
    confirmPopupIcon->preserveAspect = true;
    auto* from = item->spriteToDisplay->gameObject().GetComponent<engine::ui::RectTransform>();
    auto* to = confirmPopupIcon->gameObject().GetComponent<engine::ui::RectTransform>();
    if (from && to) to->SetSize(from->sizeDelta);
  }
  if (amountLabel) {
    amountLabel->gameObject().SetActive(item->displayAmount);
    if (item->displayAmount) amountLabel->text = item->GetAmountString();
  }
  if (purchaseButton) {
    const auto* resources = ResourceManager::Instance();
    // Holding exactly the price is enough. The state is worked out once, on opening; BuyItem still
    // has to get the gems when the button is pressed.
    purchaseButton->interactable = resources && item->cost <= resources->GetAmount(Resource::Gems);
    // The popup's button serves every item, so the previous handler must go first; otherwise one
    // tap would also buy the item shown before.
    purchaseButton->onClick.DisconnectAll();
    purchaseClick = purchaseButton->onClick.Connect([this, id] {
      SoundCue::Play("Click");
      BuyItem(id);
      if (confirmBox) confirmBox->Hide();
    });
  }
  SoundCue::Play("Click");
  if (confirmBox) confirmBox->Show();
}

// Removing the gems is both the check and the payment: if it fails, nothing is applied and no one
// is told. The effect comes before the event, so listeners receive the gold that was really added,
// which stays 0 for types other than InstantIncome.
bool IAPStoreManager::BuyItem(const std::string& id) {
  PremiumPurchase* item = Find(id);
  if (!item) return false;
  auto* resources = ResourceManager::Instance();
  if (!resources || !resources->RemoveResource(Resource::Gems, item->cost)) return false;
  double goldAdded = 0.0;
  ApplyEffect(*item, goldAdded);
  // The chest window plays its own opening.
  if (item->type != PremiumPurchaseType::Chest) SoundCue::Play("CashBonus");
  onItemBought.Invoke(Purchase{*item, goldAdded});
  PlayEvents::Raise("gem_purchase",
                    {{"item", item->id}, {"type", EnumToString(item->type)}, {"gems", static_cast<int>(item->cost)}});
  return true;
}

// What the amount means depends on the type: a chest number, seconds of income, a share added to
// the multiplier, or seconds of time away. TokenRefill ignores it and uses a fixed refill.
void IAPStoreManager::ApplyEffect(PremiumPurchase& item, double& goldAdded) {
  switch (item.type) {
    case PremiumPurchaseType::Chest:
      if (chestManager) chestManager->OpenBox(static_cast<int>(item.amount));
      else spdlog::error("Gem store: no chest manager to open chest {}", static_cast<int>(item.amount));
      break;
    case PremiumPurchaseType::InstantIncome:
      if (auto* resources = ResourceManager::Instance()) {
        // Computed into goldAdded first, so the same figure is paid out and reported.
        goldAdded = resources->GetOutputForSeconds(item.amount);
        resources->AddResource(Resource::Gold, goldAdded, true);
      }
      break;
    case PremiumPurchaseType::EarningsMultiplier:
      AddEarningsMultiplier(item.amount);
      break;
    case PremiumPurchaseType::TimeAway:
      AddOfflineGeneration(item.amount);
      break;
    case PremiumPurchaseType::TokenRefill:
      if (auto* energy = BattleEnergyManager::Instance()) energy->IncrementEnergy(kTokenRefill);
      else spdlog::error("Gem store: no battle energy to refill");
      break;
  }
}

// Bonuses add up and do not compound: 0.25 and then 0.5 make 0.75.
void IAPStoreManager::AddEarningsMultiplier(float amount) {
  SetBoughtEarningsMultiplier(boughtEarningsMultiplier + amount);
}

void IAPStoreManager::SetBoughtEarningsMultiplier(float multiplier) {
  boughtEarningsMultiplier = multiplier;
  // The total is kept without the base, so 1 is added here: a bonus of 0.75 is passed on as 1.75,
  // and no bonus as 1.
  if (auto* resources = ResourceManager::Instance()) resources->SetPremiumIncomeMultiplier(1.0f + multiplier);
  if (totalEarningsMultiplierText) totalEarningsMultiplierText->text = EarningsText(multiplier);
}

// Adds to the total and passes on the whole new total as the cap, not just the part bought now.
void IAPStoreManager::AddOfflineGeneration(double amount) {
  boughtIdleTime += amount;
  if (returnHandler) returnHandler->SetIdleCap(boughtIdleTime);
  if (totalOfflineTimeText) totalOfflineTimeText->text = OfflineTimeText(boughtIdleTime, true);
}

// Replaces the total instead of adding to it, so the same value can be set twice without growing.
void IAPStoreManager::SetBoughtIdleTime(double time) {
  boughtIdleTime = time;
  if (returnHandler) returnHandler->SetIdleCap(time);
  if (totalOfflineTimeText) totalOfflineTimeText->text = OfflineTimeText(time, false);
}

// Closed as a window, not only made inactive, so nothing waits for a window that is gone.
void IAPStoreManager::OnApplicationPause(bool paused) {
  if (paused) Hide();
}

// The popup lives on a different canvas and would otherwise stay open after the window is gone.
void IAPStoreManager::OnDisable() {
  if (confirmBox) confirmBox->Hide();
}

// Hands the store's part of the loaded data to Initialise when its apply step comes. A scene
// without this window has no such component and is passed over.
BRIMVALE_DATA_APPLIER(DataApplyStep::IAPStoreManager, "IAPStoreManager", [](const DataApplyContext& c) {
  if (auto* store = DataImporter::GetSceneComponent<IAPStoreManager>(c.sceneComponents))
    store->Initialise(c.data.storedIAPStoreData);
})

}  // namespace brimvale
