#pragma once

#include <optional>

#include "core/shared_types.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace brimvale {

class BattlerBehaviour;
class BattleResultScreen;

// One battle: the opening countdown, the clock, pausing between the opponent's creatures, and
// the end. Creatures act only while the battle is active; the clock runs only then too.
class BattleManager : public engine::Component {
 public:
  static BattleManager* Instance();

  float timer = 120.0f;
  float maxTime = 120.0f;
  engine::Ref<BattlerBehaviour> player;
  engine::Ref<BattlerBehaviour> ai;

  engine::Ref<BattleResultScreen> resultScreen;
  engine::Ref<engine::GameObject> continueScreen;
  engine::Ref<engine::GameObject> uiBlocker;
  engine::Ref<engine::GameObject> battleUIHolder;
  engine::Ref<engine::ui::Text> battleCountdown;
  engine::Ref<engine::ui::Image> timerImage;
  engine::Ref<engine::ui::Text> timerLabel;

  // Raised when the match continues after a pause.
  engine::Event<> OnUnpause;
  // Raised once, with the outcome, after the result screen has been filled.
  engine::Event<BattleOutcome> OnBattleEnded;
  // Each countdown text as it is shown ("3", "2", "1", "FIGHT!").
  engine::Event<const std::string&> OnCountdown;

  bool BattleActive() const { return battleActive; }
  std::optional<BattleOutcome> Outcome() const { return outcome_; }

  // The short countdown again, clearing a cut-off special attack; bound to a control.
  void StartBattle();
  void PauseMatch();
  void ContinueMatch();
  // Ends the battle once: no winner is a draw. Later calls do nothing.
  virtual void EndBattle(BattlerBehaviour* winner);
  void InitialiseTimer();

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 protected:
  // Sets both sides up from the shared battle info.
  virtual void SetUpSides();
  void ShowResult(BattleOutcome outcome);
  bool battleActive = false;

 private:
  engine::Routine OpeningSequence();
  engine::Routine Countdown(bool completeTutorial);
  void ShowCountdown(const std::string& text);

  std::optional<BattleOutcome> outcome_;
};

}  // namespace brimvale
