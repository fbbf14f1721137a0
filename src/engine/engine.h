/*
 * Declares the engine that owns the scenes and runs the frame, along with the free functions and
 * static classes that reach it through a single current pointer. Requests made during a frame,
 * such as loads, starts and destroys, are held in pending lists that the frame step empties at
 * fixed points. Objects are owned by their scene or parent through unique pointers; other
 * references are raw pointers, paired with a liveness record or wrapped where they may outlive
 * their target. Component walks are templates, so they are defined here.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/engine_module.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/main_thread_queue.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/routine_runner.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace engine {

// The running engine: scenes, clock, routines, random source, main-thread queue.
// One exists at a time (the program's, or a test world's); the static facades read it.
class Engine {
 public:
  explicit Engine(std::uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool Exists();

  // One frame, advancing the clock by this much real time.
  void Step(double realSeconds);

  Clock& clock() { return clock_; }
  RandomSource& random() { return random_; }
  // Handed out as a shared pointer, so a holder can keep the queue itself alive beyond the engine.
  const std::shared_ptr<MainThreadQueue>& mainThreadQueue() const { return queue_; }

  void AddModule(EngineModule* module);
  void RemoveModule(EngineModule* module);

  // Scenes
  void RegisterScene(SceneDefinition definition);
  // Null when nothing matches. The pointer leads into definitions_, so a later RegisterScene may
  // invalidate it.
  const SceneDefinition* FindScene(int buildIndex) const;
  const SceneDefinition* FindScene(const std::string& name) const;
  // Only queues the load: the scene appears late in a frame step, after the updates. Returns
  // false, with nothing queued, for an unregistered scene.
  bool RequestLoad(int buildIndex, LoadSceneMode mode, std::shared_ptr<AsyncOperation> op = nullptr);
  bool RequestLoad(const std::string& name, LoadSceneMode mode, std::shared_ptr<AsyncOperation> op = nullptr);
  // Loads at once, outside a frame: the start of the program and tests.
  void LoadSceneNow(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Null before the first load and while a single-mode load tears down the old scenes.
  Scene* activeScene() const { return active_; }
  Scene& persistentScene() { return *persistent_; }
  // Leaves out the persistent scene, which is held separately and survives single-mode loads.
  const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }
  // Raised after the new scene's builder has run but before its components receive OnStart.
  Event<Scene&> activeSceneChanged;

  // Objects
  GameObject* CreateGameObject(std::string name, GameObject* parent, bool active);
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  void DontDestroyOnLoad(GameObject* object);
  // Every live component in hierarchy order (scenes in load order, then the persistent one).
  template <class Visit>
  void ForEachComponent(Visit&& visit, bool includeInactive);

  // Application
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationQuit();
  bool applicationPaused() const { return paused_; }

  // Routines
  std::shared_ptr<RoutineState> StartRoutine(Component& owner, Routine routine);
  void StopRoutine(const std::shared_ptr<RoutineState>& state);
  std::size_t runningRoutines() const { return routines_.Count(); }

  // Lifecycle hand-offs from objects
  void QueueStart(Component& component);
  // Called by each frame step and again after each scene load.
  void RunPendingStarts();

 private:
  struct PendingLoad {
    const SceneDefinition* definition;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;
  };

  template <class Visit>
  static void VisitComponents(GameObject& object, Visit& visit, bool includeInactive);
  void UpdatePass(bool late);
  void UpdateObject(GameObject& object, bool late);
  void TickRoutines();
  void FlushDestroys();
  void DestroyNow(GameObject& object);
  void RunDestroyHooks(GameObject& object);
  void PerformLoad(const PendingLoad& load);
  void UnloadScene(Scene& scene);

  static Engine* current_;

  Clock clock_;
  RandomSource random_;
  std::shared_ptr<MainThreadQueue> queue_;
  // Not owned: a module must be removed before it is freed. Calls follow the order of adding.
  std::vector<EngineModule*> modules_;
  std::vector<SceneDefinition> definitions_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  // Set only while a scene's builder runs; new root objects then go there instead of to active_.
  Scene* building_ = nullptr;
  std::vector<PendingLoad> pendingLoads_;
  std::vector<Ref<Component>> pendingStarts_;
  // The raw pointer may dangle by the time of the flush, when an ancestor was freed first, so the
  // liveness record beside it must be checked before use.
  std::vector<std::pair<GameObject*, std::shared_ptr<Liveness>>> pendingObjectDestroys_;
  std::vector<std::pair<Component*, std::shared_ptr<Liveness>>> pendingComponentDestroys_;
  RoutineRunner routines_;
  bool paused_ = false;
};

template <class Visit>
void Engine::VisitComponents(GameObject& object, Visit& visit, bool includeInactive) {
  // A dead object hides its subtree even when inactive ones are included. The enabled flag of a
  // component is not looked at, so callers that care must test it themselves, as the pause and
  // quit broadcasts do.
  if (!object.IsAlive() || (!includeInactive && !object.activeSelf_)) return;
  // Indexed loops tolerate a visitor that appends components or children, which would invalidate
  // iterators.
  for (std::size_t i = 0; i < object.components_.size(); ++i)
    if (object.components_[i]->IsAlive()) visit(*object.components_[i]);
  for (std::size_t i = 0; i < object.children_.size(); ++i)
    VisitComponents(*object.children_[i], visit, includeInactive);
}

template <class Visit>
void Engine::ForEachComponent(Visit&& visit, bool includeInactive) {
  // The visitor is passed on as an lvalue, so one instance sees the whole walk and can gather
  // state across scenes.
  for (std::size_t s = 0; s < scenes_.size(); ++s)
    for (std::size_t i = 0; i < scenes_[s]->roots_.size(); ++i)
      VisitComponents(*scenes_[s]->roots_[i], visit, includeInactive);
  for (std::size_t i = 0; i < persistent_->roots_.size(); ++i)
    VisitComponents(*persistent_->roots_[i], visit, includeInactive);
}

// Static facades in the engine's own words.
GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr, bool active = true);
void Destroy(GameObject* object);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);

// A new object with one component, configured before any of its hooks run, then activated.
template <class T, class Configure>
T& SpawnConfigured(std::string name, Configure configure, GameObject* parent = nullptr) {
  // Created inactive, so that AddComponent does not enable the component before configure has
  // filled it in.
  GameObject* object = CreateGameObject(std::move(name), parent, false);
  T& component = object->AddComponent<T>();
  configure(component);
  // Activation comes last; hooks that run from here on see the configured values.
  object->SetActive(true);
  return component;
}
template <class T>
T& SpawnConfigured(std::string name) {
  return SpawnConfigured<T>(std::move(name), [](T&) {});
}

// Forwards to the current engine, so each call throws when none is running. The loads are queued
// for the frame step, which means the active scene is unchanged right after the call.
class SceneManager {
 public:
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static Scene* GetActiveScene();
  static Event<Scene&>& activeSceneChanged();
};

}  // namespace engine
