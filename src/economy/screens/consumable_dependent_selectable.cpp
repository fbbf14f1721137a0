/*
 * Keeps a control and its amount label in line with the held total of one consumable, on each
 * manager update and whenever the component is enabled.
 */
#include "economy/screens/consumable_dependent_selectable.h"

#include "economy/consumable_manager.h"
#include "economy/decimal_format.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace brimvale {

void ConsumableDependentSelectable::OnCreate() {
  if (auto* manager = ConsumableManager::Instance())
    consumables = manager->OnConsumableUpdate.Connect([this] { UpdateInteraction(); });
}

void ConsumableDependentSelectable::OnEnable() { UpdateInteraction(); }

void ConsumableDependentSelectable::UpdateInteraction() {
  const auto* manager = ConsumableManager::Instance();
  const double total = manager ? manager->GetTotal(dependency) : 0.0;
  // Both gates must hold: a positive total and defaultState. Without a manager the total counts as
  // 0.
  if (selectable) selectable->interactable = total > 0 && defaultState;
  if (amountLabel) amountLabel->text = DecimalFormat::Fixed(total, 0);
}

}  // namespace brimvale
