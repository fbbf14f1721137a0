/*
 * Fills the league battle's result screen and, on a win, also moves the player up the ladder and
 * pays the rewards. UpdateDisplay picks the pictures, sounds and statistics for the outcome and
 * hands a win to ShowWin, which ends in ClaimRewards. ShowScreen then sets up the opponent's cards
 * and starts the base reveal. The row slide, the promotion chime and the reward flights are timed
 * from the base's delay and fade, so changing those constants moves them too.
 */
#include "battle/screens/league_battle_result_display.h"

#include "battle/battler_behaviour.h"
#include "battle/league_manager.h"
#include "battle/screens/battle_reward_holder.h"
#include "battle/screens/opponent_preview.h"
#include "battle/screens/reward_counters.h"
#include "economy/consumable_manager.h"
#include "economy/resource_manager.h"
#include "core/stat_tracking.h"
#include "engine/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/audio/audio_manager.h"

namespace brimvale {

namespace {

// These helpers let a screen lack a widget, the audio or the statistics without each caller having
// to test for it.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void Play(const char* sound) {
  if (auto* audio = vorn::ui::AudioManager::Instance()) audio->Play(sound);
}

void ModifyStat(const char* stat) {
  if (auto* stats = StatTracking::Instance()) stats->ModifyStat(stat, 1.0);
}

// A beaten creature's card is dimmed.
void MarkDefeated(const engine::Ref<OpponentPreview>& card) {
  if (card && card->model) card->model->color = {0.35f, 0.35f, 0.4f, 0.8f};
}

}  // namespace

// This changes the ladder, the rewards and the statistics as well as the picture, so it must run
// once per battle.
void LeagueBattleResultDisplay::UpdateDisplay(BattleOutcome outcome) {
  if (playerDisplay) playerDisplay->Setup(info->playerCreature);
  // The outcome pictures and counters are cleared first because the screen is reused; the branches
  // below switch on what applies.
  if (rewardCounters) rewardCounters->gameObject().SetActive(false);
  SetActive(winImage, false);
  SetActive(drawImage, false);
  SetActive(loseImage, false);
  SetActive(rankUpObject, false);
  SetActive(leagueRankingObject, false);
  SetActive(drawObject, outcome == BattleOutcome::Draw);
  switch (outcome) {
    case BattleOutcome::Draw:
      SetActive(drawImage, true);
      Play("MessageShow");
      SetActive(leaderboardObject, false);
      SetActive(rewardParent, false);
      MarkDefeated(playerDisplay);
      break;
    case BattleOutcome::Loss:
      SetActive(loseImage, true);
      SetActive(leaderboardObject, false);
      SetActive(lossObject, true);
      Play("Defeat");
      SetActive(rewardParent, false);
      MarkDefeated(playerDisplay);
      ModifyStat("BattlesLost");
      break;
    case BattleOutcome::Win:
      ShowWin();
      break;
  }
}

// A lower ranking is a better place. Above ranking 1 the win shows as a climb on the leaderboard,
// and at 1 or below as a promotion. Rewards and the win statistic follow even without a ladder.
void LeagueBattleResultDisplay::ShowWin() {
  if (victoryParticles) victoryParticles->Play();
  SetActive(lossObject, false);
  Play("Victory");
  SetActive(winImage, true);
  leagues::LeagueManager* ladder = leagues::LeagueManager::Instance();
  if (ladder) {
    // Ranking and league are noted before IncreaseRanking, since afterwards the ladder only
    // answers for the new place.
    const int before = ladder->CurrentRanking();
    const std::string leagueBefore = ladder->CurrentLeagueID();
    if (before > 1) {
      SetActive(leaderboardObject, true);
      // The beaten tamer takes the place the player held. With ranking 5 before the win that row
      // reads 6; if the ladder then stands at 4, the player's row reads 5 and the next opponent's
      // 4.
      if (currentTamer) currentTamer->UpdateUI(before + 1, info->opponentInfo);
      ladder->IncreaseRanking();
      if (playerTamer) playerTamer->UpdateUI(ladder->CurrentRanking() + 1, player);
      if (const Tamer* next = ladder->GetNextBattle(); next && nextTamer) nextTamer->UpdateUI(ladder->CurrentRanking(), *next);
      if (currentLeagueLabel)
        if (const auto* league = ladder->GetCurrentLeague()) currentLeagueLabel->text = league->Name;
      SetActive(leagueRankingObject, true);
      StartRoutine(SlideRows());
    } else {
      SetActive(leaderboardObject, false);
      // The old league is looked up by the ID noted earlier and filled in before the ladder moves.
      if (const auto* previous = ladder->GetLeague(leagueBefore)) {
        if (previousRankIcon) previousRankIcon->sprite = previous->Icon;
        if (previousRankLabel) previousRankLabel->text = previous->Name;
      }
      ladder->IncreaseRanking();
      const auto* now = ladder->GetCurrentLeague();
      // With no league after the win, or the same one as before, there is no new rank to present,
      // so the "Coming soon" picture and the other chime are used.
      const bool climbed = now && now->ID != leagueBefore;
      if (now && climbed) {
        if (newRankIcon) newRankIcon->sprite = now->Icon;
        if (newRankLabel) newRankLabel->text = now->Name;
      } else {
        if (newRankIcon) newRankIcon->sprite = comingSoonSprite;
        if (newRankLabel) newRankLabel->text = "Coming soon";
      }
      SetActive(rankUpObject, true);
      StartRoutine(ChimeOnReveal(climbed ? "AchievementComplete" : "UnlockChime"));
    }
  }
  ClaimRewards();
  ModifyStat("BattlesWon");
}

// The counters must read their starting amounts before the first Claim, or the rewards would
// already be included and then be added again in flight.
void LeagueBattleResultDisplay::ClaimRewards() {
  const auto& rewards = info->opponentInfo.Rewards;
  SetActive(rewardParent, !rewards.empty());
  if (rewardCounters && !rewards.empty()) {
    // What the player had: the counters count up from here as the rewards land.
    const auto* resources = ResourceManager::Instance();
    const auto* consumables = ConsumableManager::Instance();
    rewardCounters->Show(BattleRewardType::Gold, resources ? resources->GetAmount(Resource::Gold) : 0.0);
    rewardCounters->Show(BattleRewardType::Gem, resources ? resources->GetAmount(Resource::Gems) : 0.0);
    rewardCounters->Show(BattleRewardType::Potion, consumables ? consumables->GetTotal(Consumable::Potion) : 0.0);
    rewardCounters->gameObject().SetActive(true);
  }
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    // Claiming does not depend on the widgets: a screen without a line template still pays out.
    rewards[i].Claim();
    if (rewardParent && rewardLineTemplate) {
      BattleRewardHolder& line = rewardLineTemplate(rewardParent.get(), static_cast<int>(i));
      const auto type = static_cast<std::size_t>(rewards[i].reward);
      // The reward type serves as the index into rewardIcons, so that list must follow the enum's
      // order. A type beyond its end gets no icon name.
      line.UpdateDisplay(type < rewardIcons.size() ? rewardIcons[type] : std::string(), rewards[i]);
      // Flights wait for the reveal, 1.0 + 0.5 seconds, plus kFirstFlight, and each later reward
      // leaves kFlightGap after the one before it.
      if (rewardCounters && line.rewardIcon)
        rewardCounters->Fly(*line.rewardIcon, rewards[i].reward, rewards[i].amount,
                            static_cast<float>(kRevealDelay) + kFadeTime + kFirstFlight + kFlightGap * static_cast<float>(i));
    }
  }
}

void LeagueBattleResultDisplay::ShowScreen() {
  // The cards are set before the base starts the reveal, so they are ready when the screen fades
  // in.
  ShowOpponentCards();
  BattleResultDisplay::ShowScreen();
}

void LeagueBattleResultDisplay::ShowOpponentCards() {
  const auto& lineUp = info->opponentInfo.Dragons;
  // The index of the opponent's current battler doubles as the number beaten: at index 2, cards 0
  // and 1 are dimmed. Without an opponent none are.
  const int defeated = opponent ? opponent->GetBattlerIndex() : 0;
  for (std::size_t i = 0; i < opponentDisplays.size(); ++i) {
    if (!opponentDisplays[i]) continue;
    const bool shown = i < lineUp.size();
    opponentDisplays[i]->gameObject().SetActive(shown);
    if (!shown) continue;
    opponentDisplays[i]->Setup(lineUp[i]);
    // Takes off the dimming a card may still carry from an earlier battle before the beaten ones
    // are marked again.
    if (opponentDisplays[i]->model) opponentDisplays[i]->model->color = glm::vec4(1.0f);
    if (static_cast<int>(i) < defeated) MarkDefeated(opponentDisplays[i]);
  }
}

// The player's row rises past the beaten tamer's.
engine::Routine LeagueBattleResultDisplay::SlideRows() {
  if (!playerTamer || !currentTamer) co_return;
  // The layout holds the final order. The rows trade places at once, while the screen is still to
  // be revealed, and then slide back to where they were laid out.
  const glm::vec3 playerPlace = playerTamer->transform().localPosition;
  const glm::vec3 beatenPlace = currentTamer->transform().localPosition;
  playerTamer->transform().localPosition = beatenPlace;
  currentTamer->transform().localPosition = playerPlace;
  // 1.0 + 0.5 + 0.3 seconds: the slide begins shortly after the fade has finished.
  co_await engine::WaitSeconds(kRevealDelay + kFadeTime + 0.3);
  Play("Swap");
  constexpr float kSlide = 0.6f;
  for (float t = 0.0f; t < kSlide; t += engine::Time::deltaTime()) {
    const float k = t / kSlide;
    // Eases in and out: a quarter of the way through the time, the rows have covered only about
    // 0.16 of the distance.
    const float eased = k * k * (3.0f - 2.0f * k);
    // Either row may go away between frames, so both are tested again before use.
    if (!playerTamer || !currentTamer) co_return;
    playerTamer->transform().localPosition = beatenPlace + (playerPlace - beatenPlace) * eased;
    currentTamer->transform().localPosition = playerPlace + (beatenPlace - playerPlace) * eased;
    co_await engine::NextFrame{};
  }
  // The last frame falls short of the full distance, so the rows are put exactly in place.
  if (playerTamer) playerTamer->transform().localPosition = playerPlace;
  if (currentTamer) currentTamer->transform().localPosition = beatenPlace;
}

// A promotion rings out once the screen shows it.
engine::Routine LeagueBattleResultDisplay::ChimeOnReveal(const char* sound) {
  co_await engine::WaitSeconds(kRevealDelay + kFadeTime);
  Play(sound);
}

}  // namespace brimvale
