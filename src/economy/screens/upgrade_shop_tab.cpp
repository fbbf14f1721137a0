/*
 * Keeps one shop tab in step with its element: an unlock, a toggle change and each enabling all
 * lead to Refresh, which sets the toggle, the lock icon and the page from the manager's current
 * state.
 */
#include "economy/screens/upgrade_shop_tab.h"

#include "economy/upgrade_manager.h"
#include "engine/game_object.h"
#include "engine/ui/toggle.h"

namespace brimvale {

void UpgradeShopTab::OnCreate() {
  if (auto* manager = UpgradeManager::Instance()) unlocks = manager->onElementUnlock.Connect([this] { Refresh(); });
  if (toggle) toggled = toggle->onValueChanged.Connect([this](bool) { Refresh(); });
}

void UpgradeShopTab::OnEnable() { Refresh(); }

void UpgradeShopTab::Refresh() {
  const auto* manager = UpgradeManager::Instance();
  const bool unlocked = manager && manager->IsElementUnlocked(element);
  if (toggle) toggle->interactable = unlocked;
  if (lockIcon) lockIcon->SetActive(!unlocked);
  // Being on is not enough: a toggle can still be on while its element is locked, and the page
  // must stay hidden then.
  if (page) page->SetActive(unlocked && toggle && toggle->isOn());
}

}  // namespace brimvale
