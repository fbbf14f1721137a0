/*
 * Lets the player pick one element from a set of cards and unlocks it through the upgrade manager.
 * Build makes a holder that carries the component, with a window below it as the part that Show
 * and Hide switch. Switching a card on stores its element in selected; ConfirmSelection reads
 * that, asks for the unlock, hides the window and raises onConfirmed. OnCreate connects the button
 * and the cards, so both have to be filled in before it runs.
 */
#include "field/screens/element_unlock_screen.h"

#include <string>

#include "core/progression/dragon_helper.h"
#include "ui/audio/sound_cue.h"
#include "economy/upgrade_manager.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "field/element_interactable.h"
#include "ui/windows/ui_look.h"

namespace brimvale {

void ElementUnlockScreen::OnCreate() {
  // The upgrade manager is built before this screen, so its start-up request is heard.
  if (auto* upgrades = UpgradeManager::Instance())
    unlockRequested = upgrades->onUnlockScreenRequested.Connect([this] { Show(); });
  if (confirmButton) confirmClick = confirmButton->onClick.Connect([this] { ConfirmSelection(); });
  for (const auto& toggle : toggles) {
    if (!toggle) continue;
    auto* interactable = toggle->gameObject().GetComponent<ElementInteractable>();
    if (!interactable) continue;
    const ElementType element = interactable->element;
    // The element is captured by value, so the handler needs nothing from the interactable later.
    // Only switching on is recorded: turning a card off leaves selected as it was, and it is
    // OnUpdate that disables the button while no toggle is on.
    toggleChanges.push_back(toggle->onValueChanged.Connect([this, element](bool on) {
      if (on) Select(element);
    }));
  }
}

void ElementUnlockScreen::OnStart() { SwitchTogglesOff(); }

void ElementUnlockScreen::SwitchTogglesOff() {
  if (elementToggles) elementToggles->SetAllTogglesOff(false);
  // Done without notification, so clearing the cards does not run the handlers connected in
  // OnCreate.
  for (const auto& toggle : toggles)
    if (toggle) toggle->SetIsOnWithoutNotify(false);
}

void ElementUnlockScreen::OnUpdate() {
  // Without a toggle group the button stays disabled.
  if (confirmButton) confirmButton->interactable = elementToggles && elementToggles->AnyTogglesOn();
}

// The choice is copied first, since Show resets selected and a listener may open the screen again.
// onConfirmed comes last, when the unlock has been requested and the window is hidden.
void ElementUnlockScreen::ConfirmSelection() {
  if (!selected) return;
  const ElementType chosen = *selected;
  if (auto* upgrades = UpgradeManager::Instance()) upgrades->UnlockElement(chosen, false);
  SoundCue::Play("Click");
  Hide();
  onConfirmed.Invoke(chosen);
}

// Drops the choice of an earlier visit, so ConfirmSelection does nothing until a card is switched
// on again.
void ElementUnlockScreen::Show() {
  selected.reset();
  SwitchTogglesOff();
  if (screenObject) screenObject->SetActive(true);
}

void ElementUnlockScreen::Hide() {
  if (screenObject) screenObject->SetActive(false);
}

bool ElementUnlockScreen::IsShown() const { return screenObject && screenObject->activeSelf(); }

ElementUnlockScreen& ElementUnlockScreen::Build(engine::GameObject* canvas) {
  engine::GameObject* holder = UiLook::MakeChild(canvas, "ElementUnlock", false);
  UiLook::AddStretched(holder);
  auto& screen = holder->AddComponent<ElementUnlockScreen>();

  engine::GameObject* window = UiLook::BuildWindow(holder, "ElementUnlockScreen", "Choose an element", false);
  window->FindChild("Frame")->FindChild("Close")->SetActive(false);  // a choice has to be made
  window->FindChild("Frame")->FindChild("Title")->GetComponent<engine::ui::Text>()->fontSize = 54.0f;
  screen.screenObject = window;
  engine::GameObject* frame = window->FindChild("Frame");
  UiLook::AddLabel(frame, "Hint", "Your dragons will hatch with this element.", 42.0f, {780.0f, 100.0f},
                   {0.0f, 470.0f}, UiLook::kFrameLine);

  auto& group = frame->AddComponent<engine::ui::ToggleGroup>();
  // Having no card on must be allowed, because that is the state in which Show opens the screen.
  group.allowSwitchOff = true;
  screen.elementToggles = &group;
  int index = 0;
  for (ElementType element : EnumValues<ElementType>()) {
    // Two columns and two rows: index 0 lands at (-200, 180), 1 at (200, 180), 2 at (-200, -220)
    // and 3 at (200, -220). The grid holds four cards; index 4 would get the same place as index
    // 2.
    const glm::vec2 at{index % 2 == 0 ? -200.0f : 200.0f, index < 2 ? 180.0f : -220.0f};
    engine::GameObject* card = UiLook::MakeChild(frame, std::string("Card") + std::string(EnumToString(element)));
    UiLook::AddRect(card, {360.0f, 380.0f}, at);
    auto& back = card->AddComponent<engine::ui::Image>();
    back.sprite = "art/ui/card.svg";
    // Drawn first, so the medal sits on the glow of the chosen card.
    auto& chosenFrame = UiLook::AddImage(card, "Selected", "art/effects/aura.svg", {330.0f, 330.0f}, {0.0f, 50.0f});
    chosenFrame.color = UiLook::kGold;
    UiLook::AddImage(card, "Medal", DragonHelper::GetMedalIconForElement(element), {200.0f, 200.0f}, {0.0f, 50.0f});
    UiLook::AddLabel(card, "Name", std::string(EnumToString(element)), 52.0f, {320.0f, 80.0f}, {0.0f, -120.0f},
                     UiLook::kFrameLine, true);
    auto& lock = UiLook::AddImage(card, "Owned", "art/icons/check.svg", {80.0f, 80.0f}, {130.0f, 150.0f});
    auto& toggle = card->AddComponent<engine::ui::Toggle>();
    toggle.targetGraphic = &back;
    toggle.graphic = &chosenFrame;
    toggle.SetGroup(&group);
    auto& interactable = card->AddComponent<ElementInteractable>();
    interactable.element = element;
    interactable.ui = &toggle;
    interactable.inverted = true;  // only elements still locked can be chosen
    lock.SetEnabled(false);
    // The check mark starts hidden and then follows the unlocked state. The handler refers to the
    // image itself, so the image has to live as long as this connection.
    screen.toggleChanges.push_back(interactable.onStateChange.Connect([&lock](bool unlocked) { lock.SetEnabled(unlocked); }));
    screen.toggles.emplace_back(&toggle);
    ++index;
  }
  auto& confirm = UiLook::AddButton(frame, "ConfirmButton", "Hatch!", {0.0f, -560.0f}, "art/ui/button_green.svg",
                                    {420.0f, 130.0f});
  confirm.announcesPress = false;  // the confirmation has its own click
  screen.confirmButton = &confirm;
  // Switched on only now, because OnCreate reads confirmButton and toggles, which are filled in
  // above.
  holder->SetActive(true);
  return screen;
}

}  // namespace brimvale
