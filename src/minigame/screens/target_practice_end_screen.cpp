/*
 * Plays the end of a round as one routine: reveal, count up, pay out, then unlock the continue
 * button. UpdateDisplay must run before Show, because it prepares the scaled rewards and resets
 * the paid count that the routine works from. Each frame of the count updates the bar and label
 * and may pay one reward; PayNext claims it, lists it and sends an icon to its counter. The icon
 * and the counter's shrinking run as components of their own, apart from the routine.
 */
#include "minigame/screens/target_practice_end_screen.h"

#include <algorithm>
#include <cmath>

#include "battle/screens/battle_reward_holder.h"
#include "economy/decimal_format.h"
#include "ui/audio/sound_cue.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "minigame/minigame_info.h"
#include "minigame/reward_tally.h"
#include "minigame/target_practice_manager.h"

namespace brimvale {

namespace {

constexpr const char* kTickingSound = "PointsTicking";
constexpr const char* kRewardSound = "RewardCollect";
constexpr const char* kStepSound = "TallyTick";

// An icon that arcs from a reward on the bar to its counter, then lets the counter pop.
class RewardFlight : public engine::Component {
 public:
  glm::vec2 from{0.0f};
  glm::vec2 to{0.0f};
  float length = 0.7f;
  engine::Ref<engine::ui::RectTransform> counter;

  void OnUpdate() override {
    // Unscaled time keeps the icon moving at the same speed whatever the game's time scale.
    t_ += engine::Time::unscaledDeltaTime();
    const float f = std::min(1.0f, t_ / length);
    // Fast at first, slowing towards the counter: halfway through the time, 0.75 of the distance
    // is covered.
    const float eased = 1.0f - (1.0f - f) * (1.0f - f);
    // The sine is zero at both ends, so the arc adds nothing at take-off or landing and peaks at
    // 220 halfway.
    const glm::vec2 lift{0.0f, 220.0f * std::sin(f * 3.14159265f)};
    if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>())
      rect->SetAnchoredPosition(from + (to - from) * eased + lift);
    transform().localScale = glm::vec3(1.0f - 0.45f * f);
    if (f < 1.0f) return;
    // Only enlarges the counter; the CounterSettle that FlyToCounter put on it brings it back to
    // 1.
    if (counter) counter->transform().localScale = glm::vec3(1.25f);
    engine::Destroy(&gameObject());
  }

 private:
  float t_ = 0.0f;
};

// The counter a flight landed on shrinks back to its size.
class CounterSettle : public engine::Component {
 public:
  void OnUpdate() override {
    glm::vec3& s = transform().localScale;
    // From 1.25 at 1.5 per second this takes about 0.17 seconds, and the lower bound stops it from
    // shrinking past 1.
    s = glm::vec3(std::max(1.0f, s.x - 1.5f * engine::Time::unscaledDeltaTime()));
  }
};

glm::vec2 CanvasCentre(const engine::GameObject& object) {
  return engine::ui::RectTransform::FrameOf(object).CanvasRect().center();
}

}  // namespace

const std::string& TargetPracticeEndScreen::IconOf(BattleRewardType type) const {
  // Static because the function returns a reference, which must outlive the call when a type has
  // no icon.
  static const std::string none;
  const auto i = static_cast<std::size_t>(type);
  return i < rewardIcons.size() ? rewardIcons[i] : none;
}

void TargetPracticeEndScreen::UpdateDisplay(BattleOutcome) {
  if (!info) info = &MinigameInfo::Shared();
  rewards_ = RewardTally::ScaledRewards(potentialRewards, info->currentGoldPerSec);
  paid_ = 0;
  // Stops at the shorter list, so surplus images keep their sprite and surplus rewards have none
  // on the bar.
  for (std::size_t i = 0; i < progressBarImages.size() && i < rewards_.size(); ++i)
    if (progressBarImages[i]) progressBarImages[i]->sprite = IconOf(rewards_[i].reward);
  if (progressBar) progressBar->SetFillAmount(0.0f);
  if (doubleButton) doubleButton->gameObject().SetActive(false);
}

void TargetPracticeEndScreen::Show() {
  gameObject().SetActive(true);
  // A second Show must not leave two counts running, since both would pay from the same paid_.
  StopRoutine(sequence_);
  sequence_ = StartRoutine(Sequence());
}

engine::Routine TargetPracticeEndScreen::RevealAsResultScreen() {
  if (group) group->alpha = 0.0f;
  co_await engine::WaitSeconds(kRevealWait);
  if (screenAnimator) screenAnimator->SetTrigger("Reveal");
  for (float t = 0.0f; t < kRevealFade; t += engine::Time::deltaTime()) {
    if (group) group->alpha = t / kRevealFade;
    co_await engine::NextFrame{};
  }
  if (group) group->alpha = 1.0f;
}

engine::Routine TargetPracticeEndScreen::Sequence() {
  // Stays locked until the end of the routine, so the player cannot continue while rewards are
  // still being paid.
  if (continueButton) continueButton->interactable = false;
  if (doubleButton) doubleButton->gameObject().SetActive(false);
  co_await RevealAsResultScreen();

  const auto* manager = TargetPracticeManager::Instance();
  const int points = manager ? manager->TotalPoints() : 0;
  const int n = static_cast<int>(rewards_.size());
  counting_ = true;
  SoundCue::Play(kTickingSound);
  double lastWhole = 0.0;
  for (float t = 0.0f; t < tallyFillTime; t += engine::Time::deltaTime()) {
    // Linear in time: 12 points over 4 seconds show as 3 after one second.
    const double shown = points * static_cast<double>(t) / tallyFillTime;
    ShowTally(shown);
    // A tick for every point the counter passes.
    if (std::floor(shown) > lastWhole) {
      // A frame that passes several points plays a single tick, because the last whole value jumps
      // straight to the current one.
      lastWhole = std::floor(shown);
      SoundCue::Play(kStepSound);
    }
    // At most one reward a frame, in order.
    if (RewardTally::NextRewardDue(shown, rewardInterval, paid_, n)) PayNext(paid_);
    co_await engine::NextFrame{};
  }
  // A long frame can end the count early: what the final score earns is still paid.
  ShowTally(points);
  while (paid_ < RewardTally::RewardsEarned(points, rewardInterval, n)) PayNext(paid_);
  // By now paid_ has caught up with the final score: 12 points at interval 5 have paid two
  // rewards, if that many exist.
  counting_ = false;

  co_await engine::WaitSeconds(kContinueDelay);
  if (continueButton) continueButton->interactable = true;
}

void TargetPracticeEndScreen::ShowTally(double shown) {
  if (progressBar) {
    // At least one step, so an empty reward list does not make the full length zero. Three rewards
    // at interval 5 make a full bar of 15 points, and 12 points fill 0.8 of it.
    const auto steps = static_cast<double>(std::max<std::size_t>(1, rewards_.size()));
    const double full = static_cast<double>(rewardInterval) * steps;
    progressBar->SetFillAmount(static_cast<float>(std::clamp(shown / full, 0.0, 1.0)));
  }
  if (totalTally) totalTally->text = DecimalFormat::Fixed(shown, 0);
}

void TargetPracticeEndScreen::PayNext(int index) {
  const BattleReward& reward = rewards_[static_cast<std::size_t>(index)];
  reward.Claim();
  // Moves on to the next reward; the catch-up loop in Sequence relies on this to end.
  ++paid_;
  if (rewardParent && rewardLineTemplate) {
    BattleRewardHolder& line = rewardLineTemplate(rewardParent.get());
    line.UpdateDisplay(IconOf(reward.reward), reward);
  }
  SoundCue::Play(kRewardSound);
  if (static_cast<std::size_t>(index) < progressBarImages.size() && progressBarImages[index])
    FlyToCounter(*progressBarImages[index], reward.reward);
}

void TargetPracticeEndScreen::FlyToCounter(const engine::ui::Image& from, BattleRewardType type) {
  const auto i = static_cast<std::size_t>(type);
  if (i >= rewardCounters.size() || !rewardCounters[i]) return;
  engine::ui::RectTransform& counter = *rewardCounters[i];
  // Added once per counter, as later flights to the same counter reuse it.
  if (!counter.gameObject().GetComponent<CounterSettle>()) counter.gameObject().AddComponent<CounterSettle>();
  // Both ends of the flight are measured from this screen's centre, because the icon is its child.
  const glm::vec2 origin = CanvasCentre(gameObject());
  engine::GameObject* icon = engine::CreateGameObject("RewardFlight", &gameObject(), false);
  auto& rect = icon->AddComponent<engine::ui::RectTransform>();
  rect.sizeDelta = {110.0f, 110.0f};
  auto& image = icon->AddComponent<engine::ui::Image>();
  image.sprite = IconOf(type);
  // The icon must not catch taps meant for the buttons beneath it.
  image.raycastTarget = false;
  auto& flight = icon->AddComponent<RewardFlight>();
  flight.from = CanvasCentre(from.gameObject()) - origin;
  flight.to = CanvasCentre(counter.gameObject()) - origin;
  flight.length = kFlightTime;
  flight.counter = &counter;
  rect.SetAnchoredPosition(flight.from);
  // Activated last, when the flight's ends, length and starting position are set.
  icon->SetActive(true);
}

}  // namespace brimvale
