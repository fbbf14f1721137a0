/*
 * Builds the target-practice button with its cooldown shade, time label and ready bubble, then
 * creates the planner that drives them. The timer writes the countdown to the shade and the label,
 * and the planner's availability event switches the control between waiting and ready. A click
 * goes back to the planner, which starts the round.
 */
#include "scenes/minigame_planner_panel.h"

#include <spdlog/spdlog.h>

#include "core/timer.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "minigame/minigame_planner.h"
#include "minigame/minigame_settings.h"
#include "scenes/field_hud_links.h"
#include "ui/effects/bounce_effect.h"
#include "ui/windows/ui_look.h"

namespace brimvale::scenes {

namespace {

constexpr glm::vec2 kButtonAt{462.0f, -300.0f};
constexpr float kButtonSize = 128.0f;

// A settings failure is logged and does not stop the scene from being built. The fallback is read
// from a default-constructed planner, so the default is kept in one place.
float ConfiguredCooldown() {
  try {
    return MinigameSettings::Load().cooldown;
  } catch (const std::exception& e) {
    spdlog::error("{}; target practice keeps its default cooldown", e.what());
    return MinigamePlanner{}.cooldown;
  }
}

}  // namespace

MinigamePlannerPanel MinigamePlannerPanel::Build(engine::GameObject* hudCanvas) {
  MinigamePlannerPanel built;
  engine::GameObject* root = UiLook::MakeChild(hudCanvas, "TargetPractice");
  UiLook::AddRect(root, {kButtonSize + 20.0f, kButtonSize + 70.0f}, kButtonAt);

  auto& back = UiLook::AddImage(root, "Back", "art/effects/aura.svg", glm::vec2(kButtonSize + 16.0f), {0.0f, 24.0f});
  back.color = {1.0f, 0.85f, 0.5f, 1.0f};
  auto& icon = UiLook::AddImage(root, "Icon", "art/icons/target_practice.svg", glm::vec2(kButtonSize - 20.0f),
                                {0.0f, 24.0f});
  // The icon is the button's graphic, so it has to receive the pointer.
  icon.raycastTarget = true;
  auto& button = icon.gameObject().AddComponent<engine::ui::Button>();
  button.targetGraphic = &icon;
  auto& shade = UiLook::AddImage(root, "Shade", "art/effects/particle.svg", glm::vec2(kButtonSize - 10.0f),
                                 {0.0f, 24.0f});
  shade.color = {0.1f, 0.08f, 0.12f, 0.55f};
  // A radial fill lets the timer show the remaining share of the cooldown as a shrinking sector.
  shade.type = engine::ui::Image::Type::Filled;
  shade.fillMethod = engine::ui::Image::FillMethod::Radial360;
  auto& time = UiLook::AddLabel(root, "Remaining", "", 32.0f, {170.0f, 46.0f}, {0.0f, -62.0f}, UiLook::kWhite, true);
  auto& timer = root->AddComponent<Timer>();
  timer.countdownImage = &shade;
  timer.remainingTimeText = &time;

  // Starts hidden; the planner receives it below as its ready popup.
  engine::GameObject* bubble = UiLook::MakeChild(root, "ReadyBubble", false);
  UiLook::AddRect(bubble, {330.0f, 100.0f}, {-230.0f, 110.0f});
  bubble->AddComponent<engine::ui::Image>().sprite = "art/ui/toast.svg";
  bubble->GetComponent<engine::ui::Image>()->raycastTarget = false;
  UiLook::AddLabel(bubble, "Text", "Target practice!", 34.0f, {310.0f, 80.0f}, {}, UiLook::kWhite, true);
  bubble->AddComponent<BounceEffect>().onUI = true;

  // The timer, the cooldown and the popup are set in the configuring step, so the planner has them
  // before it starts.
  auto& planner = engine::SpawnConfigured<MinigamePlanner>("MinigamePlanner", [&](MinigamePlanner& p) {
    p.minigameTimer = &timer;
    p.cooldown = ConfiguredCooldown();
    p.minigameReadyPopup = bubble;
  });
  engine::Ref<engine::ui::Button> buttonRef(&button);
  engine::Ref<engine::ui::Image> shadeRef(&shade);
  engine::Ref<engine::ui::Text> timeRef(&time);
  engine::Ref<Timer> timerRef(&timer);
  // Handles both states. On false the button is locked and the shade shown, while the label is
  // left to the timer.
  auto show = [buttonRef, shadeRef, timeRef, timerRef](bool available) {
    if (buttonRef) buttonRef->interactable = available;
    if (shadeRef) shadeRef->gameObject().SetActive(!available);
    // The ended timer would keep writing 0:00; it is started (and enabled) again by the next round.
    if (timerRef && available) timerRef->SetEnabled(false);
    if (timeRef && available) timeRef->text = "Play!";
  };
  // The event reports changes only, so the present state is applied once by hand. Without this a
  // round that is ready from the start would look locked.
  show(planner.Available());
  FieldHudLinks::On(*root).Keep(planner.onAvailabilityChanged.Connect(show));
  engine::Ref<MinigamePlanner> plannerRef(&planner);
  FieldHudLinks::On(*root).Keep(button.onClick.Connect([plannerRef] {
    if (plannerRef) plannerRef->StartTargetPractice();
  }));
  built.planner = &planner;
  built.playButton = &button;
  return built;
}

}  // namespace brimvale::scenes
