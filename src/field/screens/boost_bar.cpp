/*
 * Builds the two boost buttons, with a countdown in the same place as each, and keeps them in step
 * with the bonus manager. Build creates the widgets, hands the icons and timers to the manager,
 * copies the parts into the component and then calls Follow. From there a tap asks the manager to
 * start the boost, and the manager's ExtraBoostRunning event comes back to ShowRunning, which
 * switches the button and the star. The buttons are looked up by the numeric value of
 * OptionalBonusType, so their order has to follow that enum.
 */
#include "field/screens/boost_bar.h"

#include <string>

#include "core/timer.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "field/bonus_manager.h"
#include "ui/audio/sound_cue.h"
#include "ui/windows/ui_look.h"

namespace brimvale {

using engine::GameObject;
using engine::ui::Image;

namespace {

constexpr glm::vec2 kBarSize = {350.0f, 150.0f};
constexpr float kBadgeSize = 124.0f;
constexpr float kIconSize = 80.0f;
constexpr glm::vec2 kReadyAt = {143.0f, 58.0f};

// Slots sit 87 units either side of the centre. A 170-unit caption then reaches from 2 to 172,
// which leaves 4 units between the two captions and stays inside the bar's half width of 175.
glm::vec2 SlotOf(OptionalBonusType type) {
  return {type == OptionalBonusType::GenerationMultiplier ? -87.0f : 87.0f, 0.0f};
}

// What each button does, under it and clear of the other's; the countdown takes the button's
// place while the boost runs.
engine::ui::Button& BuildActivateButton(GameObject* bar, OptionalBonusType type, const std::string& icon) {
  // Indexed by the enum's value, so the order has to match OptionalBonusType and a new type needs
  // a caption here.
  const char* captions[] = {"2x gold", "Automerge"};
  GameObject* object = UiLook::MakeChild(bar, "Activate" + std::string(EnumToString(type)));
  UiLook::AddRect(object, {kBadgeSize, kBadgeSize}, SlotOf(type));
  auto& back = object->AddComponent<Image>();
  back.sprite = "art/ui/badge.svg";
  UiLook::AddImage(object, "Icon", icon, {kIconSize, kIconSize});
  UiLook::AddImage(object, "CaptionBack", "art/ui/toast.svg", {170.0f, 46.0f}, {0.0f, -82.0f}).color.a = 0.85f;
  auto& caption = UiLook::AddLabel(object, "Caption", captions[static_cast<int>(type)], 28.0f, {166.0f, 40.0f},
                                   {0.0f, -82.0f}, UiLook::kWhite, true);
  caption.wordWrap = false;
  auto& button = object->AddComponent<engine::ui::Button>();
  button.targetGraphic = &back;
  return button;
}

// Starts inactive, in the same slot and size as the activate button. The icon is left without a
// sprite here and handed to the Timer together with the fill and the label.
Timer& BuildCountdown(GameObject* bar, OptionalBonusType type) {
  GameObject* object = UiLook::MakeChild(bar, "BoostTimer" + std::string(EnumToString(type)), false);
  UiLook::AddRect(object, {kBadgeSize, kBadgeSize}, SlotOf(type));
  object->AddComponent<Image>().sprite = "art/ui/badge.svg";
  auto& icon = UiLook::AddImage(object, "Icon", "", {kIconSize, kIconSize});
  auto& fill = UiLook::AddImage(object, "Fill", "art/effects/particle.svg", {kBadgeSize, kBadgeSize});
  fill.color = {0.1f, 0.08f, 0.12f, 0.55f};
  fill.type = Image::Type::Filled;
  fill.fillMethod = Image::FillMethod::Radial360;
  // Under the badge, on a dark pill, so it reads over the meadow.
  auto& pill = UiLook::AddImage(object, "TimeBack", "art/ui/toast.svg", {130.0f, 46.0f}, {0.0f, -82.0f});
  pill.color.a = 0.85f;
  auto& label = UiLook::AddLabel(object, "Remaining", "", 30.0f, {130.0f, 40.0f}, {0.0f, -82.0f}, UiLook::kWhite, true);
  auto& timer = object->AddComponent<Timer>();
  timer.timerIcon = &icon;
  timer.countdownImage = &fill;
  timer.invertCountdownGraphic = true;
  timer.remainingTimeText = &label;
  return timer;
}

}  // namespace

BoostBar::Parts BoostBar::Build(GameObject* canvas, glm::vec2 position, BonusManager& bonuses) {
  Parts built;
  GameObject* root = UiLook::MakeChild(canvas, "ExtraBoosts");
  UiLook::AddRect(root, kBarSize, position);
  built.root = root;
  // Set before the loop, which reads the icons back by enum value.
  bonuses.extraBoostIcons = {"art/icons/income_boost.svg", "art/icons/automerge.svg"};
  for (OptionalBonusType type : EnumValues<OptionalBonusType>())
    built.activateButtons.emplace_back(
        &BuildActivateButton(root, type, bonuses.extraBoostIcons[static_cast<std::size_t>(type)]));
  built.readyMarker = &UiLook::AddImage(root, "BoostReady", "art/icons/star.svg", {56.0f, 56.0f}, kReadyAt).gameObject();
  for (OptionalBonusType type : EnumValues<OptionalBonusType>()) {
    Timer& countdown = BuildCountdown(root, type);
    built.countdowns[type] = &countdown;
    bonuses.BoostTimerLookup[type] = &countdown;
  }
  auto& bar = root->AddComponent<BoostBar>();
  // Follow reads parts, so the copy has to come first.
  bar.parts = built;
  bar.Follow(bonuses);
  return built;
}

void BoostBar::Follow(BonusManager& bonuses) {
  // A checked reference, so a tap after the manager is destroyed does nothing.
  engine::Ref<BonusManager> manager(&bonuses);
  for (OptionalBonusType type : EnumValues<OptionalBonusType>()) {
    const engine::Ref<engine::ui::Button>& button = parts.activateButtons[static_cast<std::size_t>(type)];
    links.push_back(button->onClick.Connect([manager, type] {
      if (!manager) return;
      manager->ActivateExtraBoost(type);
      SoundCue::Play("CashBonus");
    }));
  }
  links.push_back(bonuses.ExtraBoostRunning.Connect([this, manager](OptionalBonusType type, bool running) {
    ShowRunning(type, running, manager ? manager->activeBoostCount : 0);
  }));
}

void BoostBar::ShowRunning(OptionalBonusType type, bool running, int boostsRunning) {
  const auto index = static_cast<std::size_t>(type);
  if (index < parts.activateButtons.size() && parts.activateButtons[index])
    parts.activateButtons[index]->gameObject().SetActive(!running);
  // The star shows only while no boost runs: at a count of 1 it is hidden, and at 0 it returns.
  if (parts.readyMarker) parts.readyMarker->SetActive(boostsRunning <= 0);
}

}  // namespace brimvale
