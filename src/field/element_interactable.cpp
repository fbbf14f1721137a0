/*
 * Passes the element's unlock state on to its listeners and its control, once at start and again
 * after every element unlock.
 */
#include "field/element_interactable.h"

#include "economy/upgrade_manager.h"
#include "engine/ui/selectable.h"

namespace brimvale {

void ElementInteractable::OnStart() {
  if (auto* upgrades = UpgradeManager::Instance())
    elementUnlock = upgrades->onElementUnlock.Connect([this] { Refresh(); });
  Refresh();
}

// onUnlock is raised on each refresh while the element is unlocked, not just on the change, so
// handlers must cope with repeats.
void ElementInteractable::Refresh() {
  auto* upgrades = UpgradeManager::Instance();
  const bool unlocked = upgrades && upgrades->IsElementUnlocked(element);
  if (unlocked) onUnlock.Invoke();
  onStateChange.Invoke(unlocked);
  // Locked and inverted gives true, as does unlocked and not inverted; the other two cases disable
  // the control.
  if (ui) ui->interactable = unlocked != inverted;
}

}  // namespace brimvale
