/*
 * Drives a battle from the opening wait to the result. OnStart hands the shared battle info to
 * both sides and starts a routine whose countdown switches battleActive on; from then OnUpdate
 * runs the clock. Pausing and ending switch the flag off again, and the end comes either from a
 * side that has run out of creatures or from the clock, which gives a draw. Once outcome_ is set,
 * neither a countdown nor ContinueMatch can make the battle active again.
 */
#include "battle/battle_manager.h"

#include <cmath>
#include <string>

#include "engine/transform.h"
#include "engine/game_object.h"
#include "battle/battle_creature_behaviour.h"
#include "battle/battle_info.h"
#include "battle/battle_result_screen.h"
#include "battle/battler_behaviour.h"
#include "core/play_events.h"
#include "core/scene_instance.h"
#include "core/tutorial_link.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace brimvale {

namespace {
std::string WholeSeconds(float seconds) { return std::to_string(static_cast<int>(std::lround(std::max(0.0f, seconds)))); }
}  // namespace

BattleManager* BattleManager::Instance() { return SceneInstance<BattleManager>::Get(); }

void BattleManager::OnCreate() {
  if (!SceneInstance<BattleManager>::Claim(this)) return;
  if (battleUIHolder) battleUIHolder->SetActive(false);
  if (continueScreen) continueScreen->SetActive(false);
}

void BattleManager::OnDestroy() { SceneInstance<BattleManager>::Release(this); }

void BattleManager::OnStart() {
  // The flag is static and so survives the scene; a special attack cut off in an earlier battle
  // would otherwise still count as playing.
  BattleCreatureBehaviour::SpecialAttackPlaying = false;
  InitialiseTimer();
  SetUpSides();
  StartRoutine(OpeningSequence());
}

void BattleManager::SetUpSides() {
  const BattleInfo& info = BattleInfo::Shared();
  if (player) player->Initialise(info.playerCreature);
  if (ai) ai->Initialise(info.opponentInfo);
}

void BattleManager::InitialiseTimer() {
  // The starting time must be stored before the clock runs, because the timer image is filled with
  // timer / maxTime: 30 of 120 seconds shows a quarter.
  maxTime = timer;
  if (timerLabel) timerLabel->text = WholeSeconds(timer);
  if (timerImage) timerImage->SetFillAmount(1.0f);
}

void BattleManager::ShowCountdown(const std::string& text) {
  if (battleCountdown) {
    battleCountdown->text = text;
    battleCountdown->gameObject().SetActive(true);
  }
  OnCountdown.Invoke(text);
}

// With the countdown's four one-second steps, the fight begins about 8.5 seconds after the start.
engine::Routine BattleManager::OpeningSequence() {
  co_await engine::WaitSeconds(3.0);
  if (battleUIHolder) battleUIHolder->SetActive(true);
  co_await engine::WaitSeconds(1.5);
  co_await Countdown(true);
}

engine::Routine BattleManager::Countdown(bool completeTutorial) {
  for (const char* number : {"3", "2", "1"}) {
    ShowCountdown(number);
    co_await engine::WaitSeconds(1.0);
  }
  ShowCountdown("FIGHT!");
  co_await engine::WaitSeconds(1.0);
  if (battleCountdown) battleCountdown->gameObject().SetActive(false);
  if (outcome_) co_return;  // ended while counting (a second StartBattle after the end)
  battleActive = true;
  if (completeTutorial) TutorialLink::CompleteIfCurrent("BattleStart");
}

void BattleManager::StartBattle() {
  BattleCreatureBehaviour::SpecialAttackPlaying = false;
  // Stops the opening or an earlier countdown first, so that two of them never write the label and
  // activate the battle side by side.
  StopAllRoutines();
  StartRoutine(Countdown(false));
}

void BattleManager::PauseMatch() {
  battleActive = false;
  if (continueScreen) continueScreen->SetActive(true);
}

void BattleManager::ContinueMatch() {
  if (outcome_) return;
  // Set before the event, so listeners that bring in the next creature already see an active
  // battle.
  battleActive = true;
  OnUnpause.Invoke();
  if (continueScreen) continueScreen->SetActive(false);
}

void BattleManager::OnUpdate() {
  if (timer > 0.0f && battleActive) {
    timer -= engine::Time::deltaTime();
    if (timerImage) timerImage->SetFillAmount(std::max(0.0f, timer) / maxTime);
    if (timerLabel) timerLabel->text = WholeSeconds(timer);
  } else if (timer <= 0.0f) {
    // Reached on each frame after time runs out, but EndBattle ignores calls while the battle is
    // inactive. If time is up during a pause, the draw therefore waits until the match continues.
    EndBattle(nullptr);
  }
  if (uiBlocker && uiBlocker->activeSelf() != BattleCreatureBehaviour::SpecialAttackPlaying)
    uiBlocker->SetActive(BattleCreatureBehaviour::SpecialAttackPlaying);
}

void BattleManager::EndBattle(BattlerBehaviour* winner) {
  // The active flag doubles as the once-only guard, so whichever of a last faint and the clock
  // comes first decides the outcome.
  if (!battleActive) return;
  battleActive = false;
  const BattleOutcome outcome =
      !winner ? BattleOutcome::Draw : winner == player.get() ? BattleOutcome::Win : BattleOutcome::Loss;
  ShowResult(outcome);
}

void BattleManager::ShowResult(BattleOutcome outcome) {
  // The outcome is stored here and in the shared info before the screen and the listeners run, so
  // both can already read it.
  outcome_ = outcome;
  BattleInfo::Shared().result = outcome;
  if (resultScreen) {
    resultScreen->UpdateDisplay(outcome);
    resultScreen->ShowScreen();
  }
  OnBattleEnded.Invoke(outcome);
  PlayEvents::Raise("battle_result", {{"outcome", std::string(EnumToString(outcome))}});
}

}  // namespace brimvale
