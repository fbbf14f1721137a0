/*
 * Keeps a count per battle item and raises one event after an Add, a Set or a successful Consume.
 * The event names no kind, so listeners have to read GetTotal again to learn what changed.
 */
#include "economy/consumable_manager.h"

#include "core/scene_instance.h"
#include "engine/run_on_load.h"

namespace brimvale {

ConsumableManager* ConsumableManager::Instance() { return SceneInstance<ConsumableManager>::Get(); }

void ConsumableManager::OnCreate() {
  if (!SceneInstance<ConsumableManager>::Claim(this)) return;
  // Sets the counts to 0 without raising the event; saved counts have to be put in after this or
  // they are lost.
  for (Consumable kind : EnumValues<Consumable>()) consumableTotals[kind] = 0.0;
}

void ConsumableManager::OnDestroy() { SceneInstance<ConsumableManager>::Release(this); }

double ConsumableManager::GetTotal(Consumable type) const {
  const auto found = consumableTotals.find(type);
  return found == consumableTotals.end() ? 0.0 : found->second;
}

void ConsumableManager::Add(Consumable toAdd, double amount) {
  consumableTotals[toAdd] += amount;
  OnConsumableUpdate.Invoke();
}

void ConsumableManager::Set(Consumable type, double amount) {
  consumableTotals[type] = amount;
  OnConsumableUpdate.Invoke();
}

bool ConsumableManager::Consume(Consumable toUse) {
  double& count = consumableTotals[toUse];
  // Leaves before the event, so a failed use notifies nobody.
  if (count <= 0) return false;
  count -= 1;
  OnConsumableUpdate.Invoke();
  return true;
}

}  // namespace brimvale

ENGINE_STATIC_RESET("ConsumableManager", brimvale::SceneInstance<brimvale::ConsumableManager>::Reset)
