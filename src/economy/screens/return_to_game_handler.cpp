/*
 * Turns time away from the game into a gold offer and builds the popup that makes it. Build
 * creates the handler with its labels, button and cap. ProcessTimeAway adds an absence to the
 * stored time, prices it and opens the popup, whose button pays through ClaimIdleIncome. A short
 * absence stays in the stored time and so counts toward a later offer.
 */
#include "economy/screens/return_to_game_handler.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "core/amount_limits.h"
#include "economy/resource_manager.h"
#include "ui/audio/sound_cue.h"
#include "economy/upgrade_manager.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/windows/ui_look.h"
#include "ui/windows/ui_popup.h"

namespace brimvale {

void ReturnToGameHandler::ProcessTimeAway(double timeAway) {
  auto* upgrades = UpgradeManager::Instance();
  // With no element unlocked there is nothing to earn from, so the absence is dropped, not stored.
  if (!upgrades || upgrades->GetUnlockedElements().empty()) return;
  storedTime = std::clamp(storedTime + timeAway, 0.0, AmountLimits::MostSeconds);
  if (timeAway <= kShortAbsence) return;
  if (timeAway > idleTimeCap) storedTime = idleTimeCap;

  auto* resources = ResourceManager::Instance();
  const double output = resources ? resources->GetOutputForSeconds(storedTime) : 0.0;
  // This is the single share, while the label and the button both work with twice as much. An
  // output of 1000 keeps 50 here and offers 100, and ClaimIdleIncome(true) does the doubling at
  // payout, so the two factors of 2 must stay equal.
  claimAmount = AmountLimits::KeepHeld(output / kOutputShare);

  if (claimButtonLabel) claimButtonLabel->text = "Claim <sprite=0>" + ResourceManager::CurrencyToString(claimAmount * 2);
  if (awayLabel) awayLabel->text = "Your dragons kept busy for " + AwayText(storedTime) + ".";
  if (claimButton) {
    claimClick = claimButton->onClick.Connect([this] {
      ClaimIdleIncome(true);
      if (returnToGameScreen) returnToGameScreen->Hide();
    });
  }
  if (returnToGameScreen) returnToGameScreen->Show();
}

void ReturnToGameHandler::ClaimIdleIncome(bool adWatched) {
  if (adWatched) claimAmount = AmountLimits::KeepHeld(claimAmount * 2);
  if (auto* resources = ResourceManager::Instance()) resources->AddResource(Resource::Gold, claimAmount, true);
  // Clearing both values makes a second claim pay nothing until another absence has been
  // processed.
  storedTime = 0.0;
  claimAmount = 0.0;
  SoundCue::Play("CashBonus");
}

double ReturnToGameHandler::LoadIdleCapSetting() {
  constexpr double fallback = 7200.0;
  auto text = engine::Resources::LoadConfig("idle");
  if (!text) return fallback;
  // Bad JSON, a missing key and a value that is not a number all throw, and the one catch below
  // turns each into the fallback.
  try {
    return nlohmann::json::parse(*text).at("idleTimeCap").get<double>();
  } catch (const std::exception& e) {
    spdlog::error("{}: idleTimeCap unreadable ({}), using {}", engine::Resources::ConfigPath("idle").string(), e.what(),
                  fallback);
    return fallback;
  }
}

std::string ReturnToGameHandler::AwayText(double seconds) {
  // Rounding before the split lets seconds carry over: 59.6 becomes 60 and reads "1m 0s". From one
  // hour up the seconds are left out, so 7325 reads "2h 2m".
  const long long total = std::llround(std::max(0.0, seconds));
  const long long hours = total / 3600, minutes = (total % 3600) / 60, secs = total % 60;
  if (hours > 0) return std::to_string(hours) + "h " + std::to_string(minutes) + "m";
  if (minutes > 0) return std::to_string(minutes) + "m " + std::to_string(secs) + "s";
  return std::to_string(secs) + "s";
}

ReturnToGameHandler& ReturnToGameHandler::Build(engine::GameObject* canvas) {
  engine::GameObject* holder = UiLook::MakeChild(canvas, "ReturnToGame", false);
  UiLook::AddStretched(holder);
  auto& handler = holder->AddComponent<ReturnToGameHandler>();
  handler.idleTimeCap = LoadIdleCapSetting();

  engine::GameObject* popupObject =
      UiLook::BuildPopup(holder, "ReturnToGamePopup", "Welcome back!", "", false);
  auto& popup = popupObject->AddComponent<UIPopup>();
  engine::GameObject* panel = popupObject->FindChild("Panel");
  // The popup's body text doubles as the away label. These lookups are used unchecked, so the
  // child names must match what UiLook creates.
  handler.awayLabel = panel->FindChild("Body")->GetComponent<engine::ui::Text>();
  handler.awayLabel->rectTransform()->SetAnchoredPosition({0.0f, 90.0f});
  handler.awayLabel->rectTransform()->sizeDelta = {720.0f, 110.0f};
  handler.awayLabel->fontSize = 36.0f;
  UiLook::AddImage(panel, "Hoard", "art/icons/gold.svg", {100.0f, 100.0f}, {-280.0f, -30.0f});
  UiLook::AddLabel(panel, "Hint", "Collect what they earned:", 38.0f, {520.0f, 80.0f}, {50.0f, -30.0f},
                   UiLook::kFrameLine);
  auto& claim = UiLook::AddButton(panel, "ClaimButton", "Claim", {0.0f, -180.0f}, "art/ui/button_green.svg",
                                  {480.0f, 120.0f});
  handler.claimButton = &claim;
  handler.claimButtonLabel = claim.gameObject().FindChild("Label")->GetComponent<engine::ui::Text>();
  handler.returnToGameScreen = &popup;
  // Switched on last, when the handler already has its popup, button and labels.
  holder->SetActive(true);
  return handler;
}

}  // namespace brimvale
