/*
 * Shows the equipped trinkets as a strip of pictures and keeps them in step with the trinket
 * manager. Listen connects to the manager's events, and OnStart also reads the current equipment,
 * since events tell only of later changes. An unlock turns the marker on and a tap on the strip
 * turns it off. Build creates the pictures in slot order, which is the order UpdatePreviews relies
 * on.
 */
#include "battle/screens/loadout_display.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/windows/ui_look.h"

namespace brimvale {

namespace {
constexpr float kSlotSize = 64.0f;
constexpr float kSlotStep = 74.0f;
constexpr float kNameWidth = 84.0f;
}  // namespace

void LoadoutDisplay::UpdatePreviews(const TrinketManager::EquippedSlots& currentlyEquipped) {
  for (std::size_t i = 0; i < equippedTrinketPreviews.size(); ++i) {
    engine::ui::Image* preview = equippedTrinketPreviews[i].get();
    if (!preview) continue;
    // A slot beyond the end of the given list counts as empty.
    const Trinket* trinket = i < currentlyEquipped.size() ? currentlyEquipped[i].get() : nullptr;
    // Only the picture is switched off; the slot's frame is its parent object and stays visible.
    preview->SetEnabled(trinket != nullptr);
    if (trinket) preview->sprite = trinket->Icon;
  }
}

void LoadoutDisplay::OnCreate() { Listen(); }

void LoadoutDisplay::OnStart() {
  // The trinket manager may have come after this strip; either way show what is worn now.
  Listen();
  if (const auto* trinkets = TrinketManager::Instance()) UpdatePreviews(trinkets->Equipped());
}

void LoadoutDisplay::OnDestroy() { subscriptions_.clear(); }

void LoadoutDisplay::Listen() {
  // Called from both OnCreate and OnStart, so this stops the handlers from being connected twice.
  // When no manager was found the list is still empty, and the next call tries again.
  if (!subscriptions_.empty()) return;
  auto* trinkets = TrinketManager::Instance();
  if (!trinkets) return;
  subscriptions_.push_back(trinkets->OnEquippedTrinketsChanged.Connect(
      [this](const TrinketManager::EquippedSlots& equipped) { UpdatePreviews(equipped); }));
  subscriptions_.push_back(trinkets->OnTrinketUnlock.Connect([this] {
    if (newTrinketIndicator) newTrinketIndicator->SetActive(true);
  }));
}

LoadoutDisplay& LoadoutDisplay::Build(engine::GameObject* parent, glm::vec2 position, const std::string& playerName) {
  const float width = kNameWidth + kSlotStep * TrinketManager::kSlotCount;
  engine::GameObject* strip = UiLook::MakeChild(parent, "Loadout", false);
  UiLook::AddRect(strip, {width + 16.0f, kSlotSize + 16.0f}, position);
  auto& back = strip->AddComponent<engine::ui::Image>();
  back.sprite = "art/ui/toast.svg";
  back.color.a = 0.85f;
  auto& display = strip->AddComponent<LoadoutDisplay>();

  const float left = -width * 0.5f;
  display.playerNameDisplay = &UiLook::AddLabel(strip, "PlayerName", playerName, 30.0f, {kNameWidth, kSlotSize},
                                                {left + kNameWidth * 0.5f, 0.0f}, UiLook::kWhite, true);
  for (int slot = 0; slot < TrinketManager::kSlotCount; ++slot) {
    // The half step centres each frame in its own step: slot 0 sits 84 + 37 = 121 from the left
    // edge, with 5 free on either side of the 64-wide frame.
    const glm::vec2 at{left + kNameWidth + kSlotStep * (static_cast<float>(slot) + 0.5f), 0.0f};
    auto& frame = UiLook::AddImage(strip, "Slot" + std::to_string(slot), "art/ui/card.svg", {kSlotSize, kSlotSize}, at);
    frame.color.a = 0.45f;
    auto& preview = UiLook::AddImage(&frame.gameObject(), "Trinket", "art/icons/trinket.svg",
                                     {kSlotSize * 0.8f, kSlotSize * 0.8f});
    preview.preserveAspect = true;
    preview.SetEnabled(false);
    display.equippedTrinketPreviews.emplace_back(&preview);
  }
  engine::GameObject* indicator =
      &UiLook::AddImage(strip, "NewTrinket", "art/ui/badge.svg", {40.0f, 40.0f}, {width * 0.5f, kSlotSize * 0.5f})
           .gameObject();
  indicator->SetActive(false);
  display.newTrinketIndicator = indicator;

  back.raycastTarget = true;
  auto& open = strip->AddComponent<engine::ui::Button>();
  open.targetGraphic = &back;
  display.openButton = &open;
  engine::Ref<engine::GameObject> marker(indicator);
  // Held apart from subscriptions_, because Listen takes anything in that list to mean that the
  // manager is already connected. The handler captures the marker itself and tests it before use.
  display.openClicked_ = open.onClick.Connect([marker] {
    if (marker) marker->SetActive(false);
  });
  // Activated last, so that whatever runs on activation finds the pictures and the marker in
  // place.
  strip->SetActive(true);
  return display;
}

}  // namespace brimvale
