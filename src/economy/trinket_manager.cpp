/*
 * Owns the trinkets built from the data and the slots that point into them. Equipping and
 * unequipping keep three things in step: the slot, the trinket's own equipped flag and the event
 * that carries the slots to listeners. CheckStat reads the slots afresh at each call, so a
 * level-up counts at once.
 */
#include "economy/trinket_manager.h"

#include <spdlog/spdlog.h>

#include "core/data/data_importer.h"
#include "core/scene_instance.h"
#include "engine/run_on_load.h"

namespace brimvale {

TrinketManager* TrinketManager::Instance() { return SceneInstance<TrinketManager>::Get(); }

void TrinketManager::OnCreate() { SceneInstance<TrinketManager>::Claim(this); }

void TrinketManager::OnStart() { RefreshEquippedTrinkets(); }

void TrinketManager::OnDestroy() { SceneInstance<TrinketManager>::Release(this); }

void TrinketManager::Initialise(const TrinketManagerData& data) {
  for (auto& slot : equipped) slot.reset();
  trinkets.clear();
  unlockForwarding.clear();
  for (std::size_t i = 0; i < data.Trinkets.size(); ++i) {
    // The position in the data becomes the trinket's ID and is also the index that EquipTrinket
    // takes, so reordering the data changes what a stored index means.
    auto trinket = std::make_shared<Trinket>(static_cast<int>(i), data.Trinkets[i]);
    unlockForwarding.push_back(trinket->onTrinketUnlock.Connect([this] { OnTrinketUnlock.Invoke(); }));
    trinkets.push_back(std::move(trinket));
  }
}

bool TrinketManager::ValidSlot(int slot) {
  if (slot >= 0 && slot < kSlotCount) return true;
  spdlog::warn("Trinket slot {} does not exist", slot);
  return false;
}

void TrinketManager::EquipTrinket(const TrinketPtr& toEquip, int slot) {
  if (!toEquip || !ValidSlot(slot)) return;
  // The old trinket is taken out first so that its equipped flag is cleared. A replacement
  // therefore raises the slots event twice, the first time with this slot empty.
  if (equipped[slot]) UnequipTrinket(slot);
  equipped[slot] = toEquip;
  toEquip->SetEquipped(true);
  RefreshEquippedTrinkets();
}

void TrinketManager::EquipTrinket(int trinketIndex, int slot) {
  // Leaves the slot as it is; it does not empty it.
  if (trinketIndex == -1) return;
  if (trinketIndex < 0 || trinketIndex >= static_cast<int>(trinkets.size())) {
    spdlog::warn("No trinket {} to equip in slot {}", trinketIndex, slot);
    return;
  }
  EquipTrinket(trinkets[trinketIndex], slot);
}

void TrinketManager::UnequipTrinket(int slot) {
  if (!ValidSlot(slot)) return;
  // The slot is emptied before SetEquipped raises the trinket's update, so a listener that looks
  // at the slots no longer finds it there.
  if (TrinketPtr previous = std::exchange(equipped[slot], nullptr)) previous->SetEquipped(false);
  RefreshEquippedTrinkets();
}

void TrinketManager::UnequipAll() {
  for (int slot = 0; slot < kSlotCount; ++slot) UnequipTrinket(slot);
}

void TrinketManager::RefreshEquippedTrinkets() { OnEquippedTrinketsChanged.Invoke(equipped); }

float TrinketManager::CheckStat(TrinketModifier toCheck) const {
  for (const auto& trinket : equipped)
    if (trinket && trinket->StatType == toCheck) return trinket->CurrentBoostValue();
  return 0.0f;
}

bool TrinketManager::AnyLevelUpAvailable() const {
  // The level test is needed because a locked trinket requires 3 * 0 = 0 pieces and would
  // otherwise count as ready.
  for (const auto& trinket : trinkets)
    if (trinket->Level > 0 && trinket->LevelUpAvailable()) return true;
  return false;
}

}  // namespace brimvale

ENGINE_STATIC_RESET("TrinketManager", brimvale::SceneInstance<brimvale::TrinketManager>::Reset)
BRIMVALE_DATA_APPLIER(brimvale::DataApplyStep::TrinketManager, "TrinketManager",
                      [](const brimvale::DataApplyContext& context) {
                        if (auto* manager = brimvale::TrinketManager::Instance())
                          manager->Initialise(context.data.storedTrinketManagerData);
                      })
