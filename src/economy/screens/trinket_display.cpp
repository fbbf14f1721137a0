/*
 * Drives one trinket card. Setup binds it to a trinket and wires its buttons, and from then on the
 * trinket's update event runs Refresh. A tap goes to Select, which opens the card's menu or, while
 * the screen is equipping, passes the tap to the screen. The cards share a record of the last one
 * tapped, so that opening one menu closes the previous one.
 */
#include "economy/screens/trinket_display.h"

#include <spdlog/fmt/fmt.h>

#include "ui/audio/sound_cue.h"
#include "core/toast_request.h"
#include "economy/screens/trinket_equip_screen.h"
#include "economy/trinket_manager.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace brimvale {

namespace {
engine::Ref<TrinketDisplay> g_selected;

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

TrinketDisplay* TrinketDisplay::Selected() { return g_selected.get(); }

std::string TrinketDisplay::PercentageText(const Trinket& t) {
  // Multiplied out in double and shown as the shortest float text, so 0.02 x 5 shows as 10.
  const double percent = static_cast<double>(t.BoostAmountPerLevel()) * t.Level * 100.0;
  return "+" + fmt::format("{}", static_cast<float>(percent)) + "%";
}

void TrinketDisplay::OnDestroy() {
  // Another card may have been tapped since, and its selection must survive this card's end.
  if (g_selected.get() == this) g_selected.reset();
}

void TrinketDisplay::Setup(std::shared_ptr<Trinket> t, TrinketEquipScreen* screen) {
  trinket = std::move(t);
  equipScreen = screen;
  // Setup runs again whenever the equipped slots change. Without these disconnects an empty card
  // would still follow its old trinket.
  trinketUpdates.Disconnect();
  levelUpClick.Disconnect();
  assignClick.Disconnect();
  // Connected once and kept across calls, because an empty slot must still take the tap that
  // completes an equip.
  if (selectButton && !selectClick.Connected()) selectClick = selectButton->onClick.Connect([this] { Select(); });
  if (trinket) {
    if (trinketIcon) trinketIcon->sprite = trinket->Icon;
    trinketUpdates = trinket->onTrinketUpdate.Connect([this] { Refresh(); });
    if (levelUpButton)
      levelUpClick = levelUpButton->onClick.Connect([this] {
        if (trinket) trinket->LevelUp();
        CloseMenu();
      });
    if (assignButton) assignClick = assignButton->onClick.Connect([this] { OnAssign(); });
  }
  const bool hasTrinket = trinket != nullptr;
  SetShown(effectHolder.get(), hasTrinket);
  if (trinketIcon) trinketIcon->gameObject().SetActive(hasTrinket);
  SetShown(bottomBar.get(), hasTrinket);
  SetShown(emptyMarker.get(), !hasTrinket);
  Refresh();
}

void TrinketDisplay::OnAssign() {
  if (equippedDisplay) {
    if (auto* manager = TrinketManager::Instance()) manager->UnequipTrinket(slotID);
    if (equipScreen) equipScreen->ForceLayoutRebuild();
    Setup(nullptr, equipScreen.get());
  } else if (equipScreen && trinket) {
    equipScreen->StartEquip(trinket);
  }
  CloseMenu();
}

void TrinketDisplay::Refresh() {
  if (!trinket) return;
  const Trinket& t = *trinket;
  if (levelUpButton) {
    levelUpButton->interactable = t.LevelUpAvailable();
    // A locked trinket gets its button from 4 pieces on. Select shows the locked message for 3 or
    // fewer, so the two limits must change together.
    levelUpButton->gameObject().SetActive(t.Level > 0 || t.XP > 3);
  }
  if (levelUpButtonLabel) levelUpButtonLabel->text = t.Level > 0 ? "Level Up" : "Unlock";
  if (assignButton) assignButton->gameObject().SetActive(t.Level > 0);
  if (levelLabel) levelLabel->text = std::to_string(t.Level);
  if (xpLabel) xpLabel->text = std::to_string(t.XP) + "/" + std::to_string(t.XPRequiredToLevelUp());
  if (effectLabel) effectLabel->text = t.GetEffectString();
  if (percentageLabel) percentageLabel->text = PercentageText(t);
  if (xpBar)
    xpBar->SetFillAmount(t.Level > 0 ? static_cast<float>(t.XP) / static_cast<float>(t.XPRequiredToLevelUp()) : 0.0f);
  // A collection card hides while its trinket is locked or sits in a slot. It stays subscribed, so
  // a later update can bring it back. Slot cards are left visible.
  if (!equippedDisplay) gameObject().SetActive(t.Level > 0 && !t.Equipped());
}

void TrinketDisplay::CloseMenu() { SetShown(menu.get(), false); }

void TrinketDisplay::Select() {
  SoundCue::Play("Click");
  // The previous card may be this one; its menu then closes here and opens again below.
  if (auto* previous = g_selected.get()) previous->CloseMenu();
  g_selected = this;
  if (equipScreen && equipScreen->Equipping()) {
    if (equippedDisplay)
      equipScreen->CompleteEquip(*this);
    else
      equipScreen->StopEquip();
    return;
  }
  if (!trinket) return;
  SetShown(menu.get(), true);
  if (trinket->Level == 0 && trinket->XP <= 3) ToastRequest::ShowMessage(kLockedMessage, kLockedMessageSeconds);
}

}  // namespace brimvale
