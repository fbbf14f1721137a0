#pragma once

#include "core/base_screen_transition.h"
#include "core/game_camera.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace brimvale {

// One per scene: the once-per-second slow-update tick on game time, scene changes behind the
// screen transition, and the reveal of every scene after the first.
class GameManager : public engine::Component {
 public:
  static GameManager* Instance();
  static bool IsFirstLoadThisSession;
  static engine::Event<> OnSlowUpdate;
  static engine::Event<> OnSceneUnload;
  static void ResetStatics();

  engine::Ref<vorn::ui::BaseScreenTransition> screenTransition;
  engine::Ref<GameCamera> gameCam;
  bool NotificationsAvailable = false;

  // False, and nothing happens, while an earlier change is still covering the screen: two
  // changes in one transition would both load, and the first one's charges would be lost.
  bool ChangeScene(int id);
  // True from a change's request until its scene replaces this one.
  static bool SceneChangeUnderWay();
  void Reset();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  static constexpr float kCameraFadeDelay = 0.5f;
  static constexpr float kRevealDelay = 0.75f;

 private:
  engine::Routine SlowUpdateLoop();
  bool changingScene_ = false;
};

}  // namespace brimvale
