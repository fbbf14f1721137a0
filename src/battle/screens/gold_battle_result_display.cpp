/*
 * Adds a counted-up gold total to the common reveal. UpdateDisplay zeroes the label and arms the
 * count, and the next Reveal starts it.
 */
#include "battle/screens/gold_battle_result_display.h"

#include "battle/battle_chest_behaviour.h"
#include "economy/resource_manager.h"
#include "engine/time.h"
#include "engine/ui/text.h"
#include "ui/audio/audio_manager.h"

namespace brimvale {

namespace {
std::string GoldText(double amount) { return "<sprite=0>" + ResourceManager::CurrencyToString(amount); }
}  // namespace

void GoldBattleResultDisplay::UpdateDisplay(BattleOutcome) {
  if (goldTotalLabel) goldTotalLabel->text = GoldText(0.0);
  // The screen is still hidden here; the count starts with the reveal.
  tallyPending_ = true;
}

void GoldBattleResultDisplay::Reveal() {
  BattleResultDisplay::Reveal();
  if (!tallyPending_) return;
  // Reveal runs whenever the screen is shown; clearing the flag gives one count per UpdateDisplay.
  tallyPending_ = false;
  StartRoutine(Tally());
}

engine::Routine GoldBattleResultDisplay::Tally() {
  // The delay equals the base's one-second wait plus its half-second fade, so counting starts on a
  // fully visible screen.
  co_await engine::WaitSeconds(kTallyDelay);
  if (auto* audio = vorn::ui::AudioManager::Instance()) audio->Play("CoinTickUp");
  const double total = chestObject ? chestObject->TotalCollected() : 0.0;
  for (float elapsed = 0.0f; elapsed < kTallyTime; elapsed += engine::Time::deltaTime()) {
    // A total of 200 reads 50 after one of the four seconds.
    if (goldTotalLabel) goldTotalLabel->text = GoldText(total * (elapsed / kTallyTime));
    co_await engine::NextFrame{};
  }
  if (goldTotalLabel) goldTotalLabel->text = GoldText(total);
}

}  // namespace brimvale
