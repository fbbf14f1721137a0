#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace engine::ui {
class Text;
}

namespace brimvale {

class MinigameTarget;
class ProjectileShooter;
class Timer;

// The round of target practice: waits for the starting target to be hit, then runs the clock,
// counts the points and ends the game when the clock runs out. The end screen listens to
// `onGameEnded`; the score label and its pop listen to `onPointScored`.
class TargetPracticeManager : public engine::Component {
 public:
  static constexpr float kControlsDelay = 3.0f;
  // Every target but the first stands within this many seconds of the first hit.
  static constexpr float kSpreadOfFirstSpawns = 2.0f;

  static TargetPracticeManager* Instance();

  float gameTime = 30.0f;
  engine::Ref<Timer> timer;
  // The first one is the starting target.
  std::vector<engine::Ref<MinigameTarget>> targets;
  engine::Ref<MinigameTarget> initialTarget;
  engine::Ref<engine::ui::Text> targetsDestroyedLabel;
  engine::Ref<ProjectileShooter> shooter;
  // The on-screen controls, shown a little after the scene starts.
  engine::Ref<engine::GameObject> safeArea;

  engine::Event<> onGameStarted;
  engine::Event<> onGameEnded;
  engine::Event<int> onPointScored;

  bool GameActive() const { return gameActive_; }
  bool GameStarted() const { return gameStarted_; }
  int TotalPoints() const { return targetsDestroyed_; }

  void StartGame();
  void EndGame();
  void AddPoint();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::Routine ShowControlsLater();

  bool gameActive_ = false;
  bool gameStarted_ = false;
  int targetsDestroyed_ = 0;
  engine::Subscription firstHit_;
};

}  // namespace brimvale
