#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/data/trinket_manager_data.h"
#include "core/shared_types.h"
#include "economy/trinket.h"
#include "engine/component.h"
#include "engine/event.h"

namespace brimvale {

// The player's trinkets and the three equip slots; every boosted system asks CheckStat.
class TrinketManager : public engine::Component {
 public:
  static constexpr int kSlotCount = 3;
  using TrinketPtr = std::shared_ptr<Trinket>;
  using EquippedSlots = std::array<TrinketPtr, kSlotCount>;

  static TrinketManager* Instance();

  // Raised with the slots after every change of them.
  engine::Event<const EquippedSlots&> OnEquippedTrinketsChanged;
  engine::Event<> OnTrinketUnlock;

  void Initialise(const TrinketManagerData& data);

  const std::vector<TrinketPtr>& Trinkets() const { return trinkets; }
  const std::vector<TrinketPtr>& GetTrinkets() const { return trinkets; }
  const EquippedSlots& Equipped() const { return equipped; }

  void EquipTrinket(const TrinketPtr& toEquip, int slot);
  // -1 is no trinket (an empty saved slot).
  void EquipTrinket(int trinketIndex, int slot);
  void UnequipTrinket(int slot);
  void UnequipAll();
  void RefreshEquippedTrinkets();

  // The boost of the first equipped trinket (slot order) with this modifier; two trinkets of
  // one modifier do not add up.
  float CheckStat(TrinketModifier toCheck) const;
  // Some unlocked trinket has the pieces for its next level.
  bool AnyLevelUpAvailable() const;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  static bool ValidSlot(int slot);

  std::vector<TrinketPtr> trinkets;
  EquippedSlots equipped{};
  std::vector<engine::Subscription> unlockForwarding;
};

}  // namespace brimvale
