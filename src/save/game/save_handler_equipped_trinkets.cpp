/*
 * Converts between the trinket manager's slots and a list of id and slot pairs. Capture writes a
 * pair for each slot, empty ones included, and apply clears the manager before it equips from the
 * list. A merge keeps one device's list whole, chosen by how many slots are filled. Apply and
 * capture use trinkets_ unchecked, so it must have been found at scene load.
 */
#include "save/game/save_handler_equipped_trinkets.h"

#include <algorithm>

#include "engine/implementation_registry.h"
#include "save/legacy_text.h"

namespace brimvale::save {

namespace {

std::ptrdiff_t FilledSlots(const SaveDataEquippedTrinkets& data) {
  return std::count_if(data.equippedTrinkets.begin(), data.equippedTrinkets.end(),
                       [](const EquippedTrinket& entry) { return entry.trinketId != EquippedTrinket::NoTrinket; });
}

}  // namespace

void SaveHandlerEquippedTrinkets::ApplyDataToGameState(const SaveDataEquippedTrinkets& saveData) {
  // Cleared first, since a slot with no entry in the record would otherwise keep the trinket it
  // holds.
  trinkets_->UnequipAll();
  for (const EquippedTrinket& entry : saveData.equippedTrinkets) trinkets_->EquipTrinket(entry.trinketId, entry.slot);
}

SaveDataEquippedTrinkets SaveHandlerEquippedTrinkets::GetSaveDataFromGameState() {
  SaveDataEquippedTrinkets data;
  const auto& slots = trinkets_->Equipped();
  for (int slot = 0; slot < static_cast<int>(slots.size()); ++slot) {
    const auto& trinket = slots[slot];
    data.equippedTrinkets.push_back(
        {trinket && trinket->Equipped() ? trinket->ID : EquippedTrinket::NoTrinket, slot});
  }
  return data;
}

SaveDataEquippedTrinkets SaveHandlerEquippedTrinkets::ResolveDataDesynchronization(
    const vorn::save::SaveDataDesynchronizedInfo<SaveDataEquippedTrinkets>& desyncInfo) {
  const auto& local = desyncInfo.LocalSaveData;
  const auto& remote = desyncInfo.RemoteSaveData;
  // Strictly greater, so a tie goes to remote: 2 filled against 2 picks remote, 3 against 2 picks
  // local.
  return FilledSlots(local) > FilledSlots(remote) ? local : remote;
}

// "id,id,id", one per slot in slot order; -1 is an empty slot.
SaveDataEquippedTrinkets SaveHandlerEquippedTrinkets::GetDataFromLegacyLoad(
    const vorn::save::LoadDataWrapper& loadedData) {
  using vorn::save::LegacyText;
  SaveDataEquippedTrinkets data;
  const std::string text = loadedData.LoadData<std::string>("equippedTrinkets", "");
  if (text.empty()) return data;
  // The position in the text becomes the slot: "4,-1,7" gives the pairs (4, 0), (-1, 1) and (7,
  // 2).
  const auto ids = LegacyText::Split(text, ',');
  for (std::size_t slot = 0; slot < ids.size(); ++slot)
    data.equippedTrinkets.push_back({LegacyText::ToInt(ids[slot]), static_cast<int>(slot)});
  return data;
}

REGISTER_IMPLEMENTATION(vorn::save::ISaveHandler, SaveHandlerEquippedTrinkets)

}  // namespace brimvale::save
