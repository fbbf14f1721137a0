/*
 * Drives a round from the first hit to the end of the clock. OnStart arms the starting target and
 * hooks its hit; that hit calls StartGame, which arms the other targets and starts the timer,
 * whose callback calls EndGame. Targets read the active flag to decide whether to stand and call
 * AddPoint when hit, and other parts follow the round through the events.
 */
#include "minigame/target_practice_manager.h"

#include <string>

#include "core/scene_instance.h"
#include "core/timer.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/run_on_load.h"
#include "engine/time.h"
#include "engine/ui/text.h"
#include "minigame/minigame_target.h"

namespace brimvale {

TargetPracticeManager* TargetPracticeManager::Instance() { return SceneInstance<TargetPracticeManager>::Get(); }

void TargetPracticeManager::OnCreate() {
  // An instance that fails to claim the scene's slot leaves the timer untouched.
  if (!SceneInstance<TargetPracticeManager>::Claim(this)) return;
  if (timer) {
    timer->time = gameTime;
    timer->SetProgress(0.0f);
  }
}

void TargetPracticeManager::OnDestroy() { SceneInstance<TargetPracticeManager>::Release(this); }

void TargetPracticeManager::OnStart() {
  if (targetsDestroyedLabel) targetsDestroyedLabel->text = "0";
  if (safeArea) StartRoutine(ShowControlsLater());
  if (!initialTarget && !targets.empty()) initialTarget = targets.front();
  if (initialTarget) {
    initialTarget->Setup(0.0);
    // Only the first hit starts the game; the hook then lets go of itself.
    firstHit_ = initialTarget->OnHit.Connect([this] {
      firstHit_.Disconnect();
      StartGame();
    });
  }
  // Active before the clock runs, because a target stands only in an active game and the starting
  // one must be up to be hit.
  gameActive_ = true;
}

engine::Routine TargetPracticeManager::ShowControlsLater() {
  co_await engine::WaitSeconds(kControlsDelay);
  if (safeArea) safeArea->SetActive(true);
}

void TargetPracticeManager::StartGame() {
  // Keeps a repeated call from arming the targets again and restarting the clock.
  if (gameStarted_) return;
  gameStarted_ = true;
  const double now = engine::Time::time();
  for (const auto& target : targets)
    if (target && target != initialTarget)
      target->Setup(now + engine::Random::Range(0.0f, kSpreadOfFirstSpawns));
  if (timer) timer->StartTimer(gameTime, "", [this] { EndGame(); });
  onGameStarted.Invoke();
}

void TargetPracticeManager::EndGame() {
  // The end event fires once, however often this is called.
  if (!gameActive_) return;
  gameActive_ = false;
  onGameEnded.Invoke();
}

void TargetPracticeManager::AddPoint() {
  ++targetsDestroyed_;
  if (targetsDestroyedLabel) targetsDestroyedLabel->text = std::to_string(targetsDestroyed_);
  onPointScored.Invoke(targetsDestroyed_);
}

}  // namespace brimvale

ENGINE_STATIC_RESET("TargetPracticeManager",
                      [] { brimvale::SceneInstance<brimvale::TargetPracticeManager>::Reset(); })
