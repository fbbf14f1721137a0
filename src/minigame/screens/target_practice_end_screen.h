#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_reward.h"
#include "core/shared_types.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace engine {
class Animator;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace brimvale {

class BattleRewardHolder;
struct MinigameInfo;

// The end of a round: the score counts up along a bar, and every full step of points pays the
// next reward, which is listed and flies to its counter. Continue becomes possible once the
// count is done.
class TargetPracticeEndScreen : public engine::Component {
 public:
  static constexpr float kRevealWait = 1.0f;
  static constexpr float kRevealFade = 0.5f;
  static constexpr float kContinueDelay = 0.5f;
  static constexpr float kFlightTime = 0.7f;

  MinigameInfo* info = nullptr;  // the shared one unless a test gives its own
  engine::Ref<engine::ui::CanvasGroup> group;
  engine::Ref<engine::Animator> screenAnimator;

  // In the order they are earned; gold amounts in seconds of income.
  std::vector<BattleReward> potentialRewards;
  float rewardInterval = 5.0f;
  float tallyFillTime = 4.0f;
  engine::Ref<engine::ui::Text> totalTally;
  engine::Ref<engine::ui::Image> progressBar;
  // One per potential reward, along the bar.
  std::vector<engine::Ref<engine::ui::Image>> progressBarImages;
  // Sprites by BattleRewardType.
  std::vector<std::string> rewardIcons;
  engine::Ref<engine::GameObject> rewardParent;
  std::function<BattleRewardHolder&(engine::GameObject* parent)> rewardLineTemplate;
  engine::Ref<engine::ui::Button> continueButton;
  engine::Ref<engine::ui::Button> doubleButton;
  engine::Event<> doubleEvent;
  engine::Ref<engine::GameObject> pleaseWaitScreen;
  // Where claimed rewards fly to, by BattleRewardType (none: no flight).
  std::vector<engine::Ref<engine::ui::RectTransform>> rewardCounters;

  // Outcome ignored: every round ends the same way.
  void UpdateDisplay(BattleOutcome outcome);
  // Shows the screen and runs the reveal, the count and the payouts.
  void Show();

  // What a round of `points` has paid so far and what the counter shows.
  int RewardsPaid() const { return paid_; }
  const std::vector<BattleReward>& Rewards() const { return rewards_; }
  bool Counting() const { return counting_; }

 private:
  // The result screens' reveal: invisible, a wait, the "Reveal" trigger, then a fade in.
  engine::Routine RevealAsResultScreen();
  engine::Routine Sequence();
  void ShowTally(double shown);
  void PayNext(int index);
  void FlyToCounter(const engine::ui::Image& from, BattleRewardType type);
  const std::string& IconOf(BattleRewardType type) const;

  std::vector<BattleReward> rewards_;
  int paid_ = 0;
  bool counting_ = false;
  std::shared_ptr<engine::RoutineState> sequence_;
};

}  // namespace brimvale
