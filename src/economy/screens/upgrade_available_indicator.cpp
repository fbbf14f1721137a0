/*
 * Shows or hides its own object by whether the manager reports an available upgrade, checked at
 * the start, on each slow update and whenever the manager signals an upgrade.
 */
#include "economy/screens/upgrade_available_indicator.h"

#include "core/game_manager.h"
#include "economy/upgrade_manager.h"
#include "engine/game_object.h"

namespace brimvale {

void UpgradeAvailableIndicator::OnStart() {
  slowUpdate = GameManager::OnSlowUpdate.Connect([this] { Refresh(); });
  if (auto* manager = UpgradeManager::Instance()) upgrades = manager->onUpgrade.Connect([this] { Refresh(); });
  Refresh();
}

void UpgradeAvailableIndicator::Refresh() {
  auto* manager = UpgradeManager::Instance();
  gameObject().SetActive(manager && manager->GetUpgradeAvailable());
}

}  // namespace brimvale
