/*
 * Fills the trinket window from the manager, keeps the slot cards in step with the equipped
 * trinkets and runs the two-step equip. StartEquip remembers a trinket and narrows the view to it.
 * A tap on a slot card then leads to CompleteEquip, and EndEquip restores the normal view whether
 * the equip was made or dropped.
 */
#include "economy/screens/trinket_equip_screen.h"

#include "economy/screens/trinket_display.h"
#include "economy/trinket_manager.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace brimvale {

void TrinketEquipScreen::OnStart() {
  auto* manager = TrinketManager::Instance();
  if (!manager) return;
  for (const auto& trinket : manager->Trinkets()) {
    if (cardTemplate)
      if (TrinketDisplay* card = cardTemplate(trinketCollectionParent.get())) {
        card->Setup(trinket, this);
        displays.emplace_back(card);
      }
    if (lockedIconTemplate)
      if (engine::ui::Image* icon = lockedIconTemplate(missingParent.get())) {
        icon->sprite = trinket->Icon;
        engine::Ref<engine::ui::Image> kept = icon;
        // The trinket's own event stores this handler, so a shared pointer in it would keep the
        // trinket alive forever.
        const std::weak_ptr<Trinket> watched = trinket;
        auto follow = [kept, watched] {
          if (auto t = watched.lock(); t && kept) kept->gameObject().SetActive(t->Level == 0);
        };
        follow();
        lockedIconUpdates.push_back(trinket->onTrinketUpdate.Connect(follow));
      }
  }
  for (int slot = 0; slot < static_cast<int>(slotDisplays.size()); ++slot)
    if (slotDisplays[slot]) {
      // Set before a trinket can arrive, since Refresh would otherwise hide the slot card as it
      // does a collection card with an equipped trinket.
      slotDisplays[slot]->equippedDisplay = true;
      slotDisplays[slot]->slotID = slot;
      slotDisplays[slot]->Setup(nullptr, this);
    }
  slotChanges = manager->OnEquippedTrinketsChanged.Connect([this](const TrinketManager::EquippedSlots& equipped) {
    for (std::size_t slot = 0; slot < slotDisplays.size(); ++slot)
      if (slotDisplays[slot]) slotDisplays[slot]->Setup(equipped[slot], this);
  });
  // Must follow the Connect above, so that the slots already filled reach the slot cards.
  manager->RefreshEquippedTrinkets();
  ShowPrompts(false);
  // Hiding comes last, after the cards, icons and subscriptions are in place.
  gameObject().SetActive(false);
}

void TrinketEquipScreen::OnEnable() { ForceLayoutRebuild(); }

void TrinketEquipScreen::OnDisable() {
  DeselectTrinketDisplay();
  if (Equipping()) StopEquip();
}

void TrinketEquipScreen::ShowPrompts(bool shown) {
  for (auto& prompt : equipPrompts)
    if (prompt) prompt->SetActive(shown);
}

void TrinketEquipScreen::StartEquip(std::shared_ptr<Trinket> t) {
  currentlyEquipping = std::move(t);
  // Only the card of the waiting trinket stays visible; the match is by pointer, not by content.
  for (auto& card : displays)
    if (card) card->gameObject().SetActive(card->DisplayedTrinket() == currentlyEquipping);
  ShowPrompts(true);
  if (missingParent) missingParent->SetActive(false);
  ForceLayoutRebuild();
}

void TrinketEquipScreen::CompleteEquip(TrinketDisplay& slot) {
  if (auto* manager = TrinketManager::Instance(); manager && currentlyEquipping)
    manager->EquipTrinket(currentlyEquipping, slot.slotID);
  EndEquip();
}

void TrinketEquipScreen::StopEquip() { EndEquip(); }

void TrinketEquipScreen::EndEquip() {
  currentlyEquipping.reset();
  // Refresh applies the card's own visibility rule again, which undoes the filter from StartEquip
  // and leaves the card of a newly equipped trinket hidden.
  for (auto& card : displays)
    if (card) card->Refresh();
  ShowPrompts(false);
  if (missingParent) missingParent->SetActive(true);
  ForceLayoutRebuild();
}

void TrinketEquipScreen::ForceLayoutRebuild() {
  if (!trinketCollectionParent) return;
  if (auto* rect = trinketCollectionParent->GetComponent<engine::ui::RectTransform>())
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void TrinketEquipScreen::DeselectTrinketDisplay() {
  if (auto* selected = TrinketDisplay::Selected()) selected->CloseMenu();
}

}  // namespace brimvale
