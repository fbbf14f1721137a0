#include "core/game_manager.h"

#include <SDL.h>

#include "core/object_finder.h"
#include "core/resettable.h"
#include "core/scene_loader.h"
#include "core/set_timer.h"
#include "engine/engine.h"
#include "engine/run_on_load.h"

namespace brimvale {

bool GameManager::IsFirstLoadThisSession = true;
engine::Event<> GameManager::OnSlowUpdate;
engine::Event<> GameManager::OnSceneUnload;

namespace {
engine::Ref<GameManager> g_instance;
}

GameManager* GameManager::Instance() { return g_instance.get(); }

void GameManager::ResetStatics() {
  IsFirstLoadThisSession = true;
  OnSlowUpdate.DisconnectAll();
  OnSceneUnload.DisconnectAll();
  g_instance.reset();
}

void GameManager::OnCreate() {
  if (g_instance) {
    engine::Destroy(this);
    return;
  }
  g_instance = this;
  if (!IsFirstLoadThisSession && screenTransition) screenTransition->TransitionIn(true, nullptr);
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_DisableScreenSaver();  // never dim while the game runs
  StartRoutine(SlowUpdateLoop());
}

void GameManager::OnStart() {
  if (!IsFirstLoadThisSession) {
    engine::Ref<GameCamera> camera = gameCam;
    engine::Ref<vorn::ui::BaseScreenTransition> transition = screenTransition;
    vorn::general::SetTimer::StartTimer(kCameraFadeDelay, [camera] {
      if (camera) camera->TransitionLerp(1.0f, true, nullptr);
    });
    vorn::general::SetTimer::StartTimer(kRevealDelay, [transition] {
      if (transition) transition->TransitionOut(false, nullptr);
    });
  }
  IsFirstLoadThisSession = false;
}

void GameManager::OnDestroy() {
  if (g_instance.get() == this) g_instance.reset();
}

engine::Routine GameManager::SlowUpdateLoop() {
  double next = engine::Time::time();
  for (;;) {
    OnSlowUpdate.Invoke();
    next += 1.0;  // an absolute schedule keeps the period at exactly one second
    co_await engine::WaitUntilGameTime(next);
  }
}

void GameManager::ChangeScene(int id) {
  auto load = [id] {
    if (OnSceneUnload.HasListeners()) OnSceneUnload.Invoke();
    vorn::SceneLoader::LoadScene(id, engine::LoadSceneMode::Single);
  };
  if (screenTransition)
    screenTransition->TransitionIn(false, load);
  else
    load();
}

void GameManager::Reset() {
  for (IResettable* resettable : ObjectFinder::FindAllObjectsOfType<IResettable>()) resettable->Reset();
}

}  // namespace brimvale

BRIMVALE_STATIC_RESET("GameManager", brimvale::GameManager::ResetStatics)
