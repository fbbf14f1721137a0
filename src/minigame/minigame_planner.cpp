#include "minigame/minigame_planner.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/timer.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "minigame/minigame_info.h"

namespace brimvale {

// Restarted whenever the field is created; a stored record then puts the saved progress on top.
void MinigamePlanner::OnCreate() {
  if (!minigameInfo) minigameInfo = &MinigameInfo::Shared();
  ResetTimer();
}

void MinigamePlanner::StartTargetPractice() {
  if (!available_ || GameManager::SceneChangeUnderWay()) return;
  minigameInfo->CaptureIncome();
  ResetTimer();
  if (auto* manager = GameManager::Instance()) manager->ChangeScene(kMinigameScene);
}

void MinigamePlanner::ResetTimer() {
  SetAvailable(false);
  if (!minigameTimer) return;
  minigameTimer->gameObject().SetActive(true);
  minigameTimer->fixedDuration = true;
  minigameTimer->StartTimer(cooldown, "", [this] { SetAvailable(true); });
}

// A damaged record must not leave the cooldown stuck: what cannot be a time starts it over.
void MinigamePlanner::SetWaitTime(float time) {
  if (!minigameTimer) return;
  const float elapsed = std::isfinite(time) || time > 0.0f ? std::clamp(time, 0.0f, cooldown) : 0.0f;
  minigameTimer->SetProgress(elapsed);
}

float MinigamePlanner::GetWaitTime() const { return minigameTimer ? minigameTimer->GetProgress() : 0.0f; }

void MinigamePlanner::SetAvailable(bool available) {
  if (available_ == available) return;
  available_ = available;
  sincePopup_ = popupInterval;  // the prompt comes at once when the round becomes possible
  if (minigameReadyPopup && !available) minigameReadyPopup->SetActive(false);
  onAvailabilityChanged.Invoke(available);
}

void MinigamePlanner::OnUpdate() {
  if (!available_ || !minigameReadyPopup) return;
  sincePopup_ += engine::Time::deltaTime();
  if (sincePopup_ >= popupInterval) {
    sincePopup_ = 0.0f;
    minigameReadyPopup->SetActive(true);
  } else if (sincePopup_ >= kPopupShowTime && minigameReadyPopup->activeSelf()) {
    minigameReadyPopup->SetActive(false);
  }
}

}  // namespace brimvale
