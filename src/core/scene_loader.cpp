/*
 * Wraps the engine's scene loading so that each load is announced first and the scene change that
 * follows can be checked against it. The load methods grant permission and raise
 * BeforeSceneLoadAction, then call the engine; OnActiveSceneChanged uses the permission up when a
 * named scene becomes active. A change without permission is logged as critical, provided that the
 * errors are enabled and BeforeSceneLoadAction has a listener.
 */
#include "core/scene_loader.h"

#include <spdlog/spdlog.h>

#include "core/startup_step.h"
#include "engine/engine.h"
#include "engine/run_on_load.h"

namespace vorn {

// Starts out true so that a first scene change not begun through this class is accepted.
bool SceneLoader::PermissionToLoadSceneGiven = true;
bool SceneLoader::ThrowUnauthorizedSceneLoadErrors = false;
bool SceneLoader::hasLoadedValidScene_ = false;
engine::Event<> SceneLoader::BeforeSceneLoadAction;
engine::Event<> SceneLoader::LoadedFirstValidSceneAction;

namespace {
// Kept at file level so that ResetStatics can end the connection made by Initialize.
engine::Subscription g_activation;
}

void SceneLoader::Initialize() {
  PermissionToLoadSceneGiven = true;
  g_activation = engine::SceneManager::activeSceneChanged().Connect(&SceneLoader::OnActiveSceneChanged);
}

// Drops listeners along with the flags, so subscribers have to connect again afterwards, and
// Initialize has to run again before scene changes are watched.
void SceneLoader::ResetStatics() {
  PermissionToLoadSceneGiven = true;
  ThrowUnauthorizedSceneLoadErrors = false;
  hasLoadedValidScene_ = false;
  BeforeSceneLoadAction.DisconnectAll();
  LoadedFirstValidSceneAction.DisconnectAll();
  g_activation.Disconnect();
}

void SceneLoader::OnActiveSceneChanged(engine::Scene& scene) {
  // A scene without a name neither counts as the first valid one nor uses up the permission.
  if (scene.name().empty()) return;
  if (!hasLoadedValidScene_) {
    // Set before the listeners run, so that a scene change made by one of them does not raise the
    // event a second time.
    hasLoadedValidScene_ = true;
    if (LoadedFirstValidSceneAction.HasListeners()) LoadedFirstValidSceneAction.Invoke();
  }
  if (BeforeSceneLoadAction.HasListeners() && ThrowUnauthorizedSceneLoadErrors && !PermissionToLoadSceneGiven) {
    // The change is only reported; the new scene stays active.
    spdlog::critical(kUnauthorizedLoadMessage);
    return;
  }
  // One grant covers one change of the active scene. A load that does not change the active scene
  // leaves it standing.
  PermissionToLoadSceneGiven = false;
}

// Has to run before the engine call: if the scene became active during that call,
// OnActiveSceneChanged would otherwise find no permission.
void SceneLoader::OnBeforeSceneLoad() {
  PermissionToLoadSceneGiven = true;
  if (BeforeSceneLoadAction.HasListeners()) BeforeSceneLoadAction.Invoke();
}

void SceneLoader::EnableUnauthorizedSceneLoadErrors() { ThrowUnauthorizedSceneLoadErrors = true; }

void SceneLoader::LoadScene(const std::string& sceneName) { LoadScene(sceneName, engine::LoadSceneMode::Single); }
void SceneLoader::LoadScene(const std::string& sceneName, engine::LoadSceneMode mode) {
  OnBeforeSceneLoad();
  engine::SceneManager::LoadScene(sceneName, mode);
}
// Despite sharing a name with the overloads above, the variants taking LoadSceneParameters load
// asynchronously and return the operation to wait on.
std::shared_ptr<engine::AsyncOperation> SceneLoader::LoadScene(const std::string& sceneName,
                                                               LoadSceneParameters parameters) {
  OnBeforeSceneLoad();
  return engine::SceneManager::LoadSceneAsync(sceneName, parameters.loadSceneMode);
}
void SceneLoader::LoadScene(int sceneBuildIndex) { LoadScene(sceneBuildIndex, engine::LoadSceneMode::Single); }
void SceneLoader::LoadScene(int sceneBuildIndex, engine::LoadSceneMode mode) {
  OnBeforeSceneLoad();
  engine::SceneManager::LoadScene(sceneBuildIndex, mode);
}
std::shared_ptr<engine::AsyncOperation> SceneLoader::LoadScene(int sceneBuildIndex, LoadSceneParameters parameters) {
  OnBeforeSceneLoad();
  return engine::SceneManager::LoadSceneAsync(sceneBuildIndex, parameters.loadSceneMode);
}

// Overloads that merely forward leave OnBeforeSceneLoad to their target, so listeners are told
// once per load, not twice.
std::shared_ptr<engine::AsyncOperation> SceneLoader::LoadSceneAsync(const std::string& sceneName) {
  return LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
}
std::shared_ptr<engine::AsyncOperation> SceneLoader::LoadSceneAsync(const std::string& sceneName,
                                                                    engine::LoadSceneMode mode) {
  OnBeforeSceneLoad();
  return engine::SceneManager::LoadSceneAsync(sceneName, mode);
}
std::shared_ptr<engine::AsyncOperation> SceneLoader::LoadSceneAsync(const std::string& sceneName,
                                                                    LoadSceneParameters parameters) {
  return LoadSceneAsync(sceneName, parameters.loadSceneMode);
}
std::shared_ptr<engine::AsyncOperation> SceneLoader::LoadSceneAsync(int sceneBuildIndex) {
  return LoadSceneAsync(sceneBuildIndex, engine::LoadSceneMode::Single);
}
std::shared_ptr<engine::AsyncOperation> SceneLoader::LoadSceneAsync(int sceneBuildIndex, engine::LoadSceneMode mode) {
  OnBeforeSceneLoad();
  return engine::SceneManager::LoadSceneAsync(sceneBuildIndex, mode);
}
std::shared_ptr<engine::AsyncOperation> SceneLoader::LoadSceneAsync(int sceneBuildIndex,
                                                                    LoadSceneParameters parameters) {
  return LoadSceneAsync(sceneBuildIndex, parameters.loadSceneMode);
}

}  // namespace vorn

// Until this start-up step has run, active-scene changes are not observed and permissions are not
// used up.
ENGINE_RUN_ON_LOAD(brimvale::StartupStep::SceneLoader, "SceneLoader", vorn::SceneLoader::Initialize)
ENGINE_STATIC_RESET("SceneLoader", vorn::SceneLoader::ResetStatics)
