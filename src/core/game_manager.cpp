/*
 * Joins a scene's life to the transitions around it. On later loads OnCreate starts the transition
 * in and OnStart sets timers for the camera fade and the reveal; OnCreate also starts the slow
 * tick. ChangeScene hands the transition a callback that raises OnSceneUnload and then loads the
 * new scene, or runs it directly when there is no transition.
 */
#include "core/game_manager.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "core/object_finder.h"
#include "core/resettable.h"
#include "core/scene_instance.h"
#include "core/scene_loader.h"
#include "core/set_timer.h"
#include "engine/engine.h"
#include "engine/run_on_load.h"

namespace brimvale {

bool GameManager::IsFirstLoadThisSession = true;
engine::Event<> GameManager::OnSlowUpdate;
engine::Event<> GameManager::OnSceneUnload;

using Instances = SceneInstance<GameManager>;

GameManager* GameManager::Instance() { return Instances::Get(); }

void GameManager::ResetStatics() {
  IsFirstLoadThisSession = true;
  OnSlowUpdate.DisconnectAll();
  OnSceneUnload.DisconnectAll();
  Instances::Reset();
}

void GameManager::OnCreate() {
  if (!Instances::Claim(this)) return;
  if (!IsFirstLoadThisSession && screenTransition) screenTransition->TransitionIn(true, nullptr);
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_DisableScreenSaver();  // never dim while the game runs
  StartRoutine(SlowUpdateLoop());
}

void GameManager::OnStart() {
  if (!IsFirstLoadThisSession) {
    // The timer callbacks capture copies of these references instead of this, so they do not touch
    // the manager when they fire.
    engine::Ref<GameCamera> camera = gameCam;
    engine::Ref<vorn::ui::BaseScreenTransition> transition = screenTransition;
    vorn::general::SetTimer::StartTimer(kCameraFadeDelay, [camera] {
      if (camera) camera->TransitionLerp(1.0f, true, nullptr);
    });
    vorn::general::SetTimer::StartTimer(kRevealDelay, [transition] {
      if (transition) transition->TransitionOut(false, nullptr);
    });
  }
  // Cleared last, so that OnCreate and OnStart of the first scene both see true. The flag is
  // static, so later scenes find it false.
  IsFirstLoadThisSession = false;
}

void GameManager::OnDestroy() { Instances::Release(this); }

engine::Routine GameManager::SlowUpdateLoop() {
  double next = engine::Time::time();
  for (;;) {
    OnSlowUpdate.Invoke();
    // Started at 10.0, a wake-up at 11.02 is still followed by a wait until 12.0, not 12.02.
    next += 1.0;  // an absolute schedule keeps the period at exactly one second
    co_await engine::WaitUntilGameTime(next);
  }
}

bool GameManager::SceneChangeUnderWay() {
  const GameManager* manager = Instance();
  return manager && manager->changingScene_;
}

bool GameManager::ChangeScene(int id) {
  if (changingScene_) {
    spdlog::warn("Scene {} asked for while a scene change is under way; ignored", id);
    return false;
  }
  // Set before the transition or the load begins, so a request made by an OnSceneUnload listener
  // is already refused.
  changingScene_ = true;
  // id is captured by value because the transition may run the callback after ChangeScene has
  // returned.
  auto load = [id] {
    if (OnSceneUnload.HasListeners()) OnSceneUnload.Invoke();
    vorn::SceneLoader::LoadScene(id, engine::LoadSceneMode::Single);
  };
  if (screenTransition)
    screenTransition->TransitionIn(false, load);
  else
    load();
  return true;
}

void GameManager::Reset() {
  for (IResettable* resettable : ObjectFinder::FindAllObjectsOfType<IResettable>()) resettable->Reset();
}

}  // namespace brimvale

ENGINE_STATIC_RESET("GameManager", brimvale::GameManager::ResetStatics)
