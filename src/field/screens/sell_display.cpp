/*
 * Fills and opens a popup for a tapped creature and sells that creature when the button is
 * pressed. ListenTo connects the node manager's taps to UpdateDisplay, which writes the labels,
 * ties the sell button to the creature at hand, replaces the model and then shows the popup. Build
 * creates the widgets and fills the references, but taps are ignored until SetAvailable(true) is
 * called. The model, portrait and stat texts come from static helpers of CreatureUnlockUI.
 */
#include "field/screens/sell_display.h"

#include "core/progression/dragon_helper.h"
#include "core/progression/progression_data.h"
#include "economy/resource_manager.h"
#include "ui/audio/sound_cue.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "field/creature_behaviour.h"
#include "field/screens/creature_unlock_ui.h"
#include "field/node_manager.h"
#include "ui/windows/ui_look.h"

namespace brimvale {

void SellDisplay::ListenTo(NodeManager& nodes) {
  taps = nodes.SellScreen.Connect([this](CreatureBehaviour& tapped) { UpdateDisplay(tapped); });
}

void SellDisplay::OnCreate() {
  if (closeButton) closeClick = closeButton->onClick.Connect([this] { Hide(); });
}

void SellDisplay::UpdateDisplay(CreatureBehaviour& toSell) {
  if (!available) return;
  if (goldAmount) goldAmount->text = "<sprite=0>" + ResourceManager::CurrencyToString(toSell.GetSellValue());

  if (sellButton) {
    engine::Ref<CreatureBehaviour> target(&toSell);
    // Connected anew on each opening, because the handler carries the creature to sell. A Ref is
    // captured instead of the parameter, since the press comes after this call has returned.
    sellClick = sellButton->onClick.Connect([this, target] {
      // It may have been merged away while the popup was open.
      if (target) target->SellCreature();
      SoundCue::Play("Click");
      Hide();
    });
  }

  // The previous creature's model has to go before a new one is built. The Ref is cleared as well,
  // so it holds nothing old when there is no parent to build under.
  if (creature) engine::Destroy(creature.get());
  creature.reset();
  const int id = toSell.CreatureID;
  const ElementType type = toSell.CreatureElement;
  if (creatureParentObject) creature = CreatureUnlockUI::ShowModel(creatureParentObject.get(), id, type, creaturePortrait);
  if (const ProgressionData* progression = ProgressionData::Instance()) {
    if (nameLabel) nameLabel->text = progression->GetShownName(id, type);
    if (descriptionLabel) descriptionLabel->text = progression->GetObjectForLevel(id, type).Description;
  }
  // Levels count from 0 in the code and from 1 on the label, so level 0 reads "Level 1".
  // WriteStats below takes the uncorrected level.
  if (levelLabel) levelLabel->text = "Level " + std::to_string(toSell.CreatureLevel() + 1);
  if (typeIcon) typeIcon->sprite = DragonHelper::GetMedalIconForElement(type);
  CreatureUnlockUI::WriteStats(id, type, toSell.CreatureLevel(), dpsLabel, hpLabel, goldLabel);

  // Shown only after the texts are written, so the layout rebuild that follows measures the new
  // amount in a popup that is already open.
  Show();
  if (goldAmountHolder)
    if (auto* rect = goldAmountHolder->GetComponent<engine::ui::RectTransform>())
      engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

SellDisplay& SellDisplay::Build(engine::GameObject* canvas) {
  engine::GameObject* root = UiLook::BuildPopup(canvas, "SellPopup", "", "", false);
  auto& sell = root->AddComponent<SellDisplay>();
  engine::GameObject* panel = root->FindChild("Panel");
  panel->GetComponent<engine::ui::RectTransform>()->sizeDelta = {860.0f, 1100.0f};
  // The description gets a label of its own further down, so the popup's standard body is switched
  // off, while its title is reused for the creature's name.
  panel->FindChild("Body")->SetActive(false);
  sell.nameLabel = panel->FindChild("Title")->GetComponent<engine::ui::Text>();
  sell.nameLabel->rectTransform()->SetAnchoredPosition({0.0f, 460.0f});

  engine::GameObject* spot = UiLook::MakeChild(panel, "CreatureParent");
  UiLook::AddRect(spot, {360.0f, 360.0f}, {0.0f, 210.0f});
  sell.creatureParentObject = spot;
  sell.creaturePortrait = &UiLook::AddImage(spot, "Portrait", "", {360.0f, 360.0f});
  sell.typeIcon = &UiLook::AddImage(panel, "TypeIcon", "", {110.0f, 110.0f}, {310.0f, 370.0f});
  sell.levelLabel = &UiLook::AddLabel(panel, "Level", "", 44.0f, {400.0f, 70.0f}, {0.0f, -10.0f}, UiLook::kFrameLine, true);
  sell.descriptionLabel = &UiLook::AddLabel(panel, "Description", "", 36.0f, {740.0f, 130.0f}, {0.0f, -100.0f});

  // Creates the three cards and sets the label references passed in, which WriteStats fills on
  // each opening.
  CreatureUnlockUI::BuildStatCards(panel, -240.0f, {220.0f, 150.0f}, sell.dpsLabel, sell.hpLabel, sell.goldLabel);

  auto& button = UiLook::AddButton(panel, "SellButton", "", {0.0f, -420.0f}, "art/ui/button_green.svg", {480.0f, 130.0f});
  // The row with the caption and the amount takes the place of the button's own label.
  button.gameObject().FindChild("Label")->SetActive(false);
  button.announcesPress = false;  // the sale has its own click
  sell.sellButton = &button;
  engine::GameObject* holder = UiLook::MakeChild(&button.gameObject(), "GoldAmountHolder");
  UiLook::AddRect(holder, {440.0f, 100.0f});
  auto& row = holder->AddComponent<engine::ui::HorizontalLayoutGroup>();
  row.spacing = 16.0f;
  row.childAlignment = engine::ui::TextAnchor::MiddleCenter;
  // Without forced expansion the two labels stay side by side in the middle. They need 196 + 16 +
  // 220 = 432 of the holder's 440 units, so widening either by more than 8 would overflow the row.
  row.childForceExpandWidth = false;
  // On one line each: "Sell for" broke in two in a narrower box.
  auto& caption = UiLook::AddLabel(holder, "Sell", "Sell for", 42.0f, {196.0f, 90.0f}, {}, UiLook::kWhite, true);
  caption.wordWrap = false;
  sell.goldAmount = &UiLook::AddLabel(holder, "Amount", "", 42.0f, {220.0f, 90.0f}, {}, UiLook::kWhite, true);
  sell.goldAmount->wordWrap = false;
  sell.goldAmountHolder = holder;
  auto& close = UiLook::AddImage(panel, "Close", "art/icons/close.svg", {90.0f, 90.0f}, {370.0f, 490.0f});
  // The close button is a plain image with a Button added to it, so the image itself has to
  // receive the pointer.
  close.raycastTarget = true;
  auto& closeButton = close.gameObject().AddComponent<engine::ui::Button>();
  closeButton.targetGraphic = &close;
  sell.closeButton = &closeButton;
  return sell;
}

}  // namespace brimvale
