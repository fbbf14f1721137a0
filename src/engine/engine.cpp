/*
 * Drives the frame and owns the lifetime of scenes, objects and components. Each step advances the
 * clock, starts newly enabled components, updates them around the routine tick, and then applies
 * queued work, destroys and scene loads before the modules render. Destroying marks an object at
 * once but frees it at the flush, so references held during an update pass stay valid. Loading a
 * scene tears down the old ones if asked, runs the builder, and starts what it created. The static
 * functions at the end forward to the one current engine.
 */
#include "engine/engine.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

Engine* Engine::current_ = nullptr;

Engine::Engine(std::uint64_t seed)
    : random_(seed), queue_(std::make_shared<MainThreadQueue>()),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  // Throwing here leaves current_ pointing at the first engine, since the destructor of a
  // half-built object does not run.
  if (current_) throw std::logic_error("only one engine may run at a time");
  current_ = this;
}

Engine::~Engine() {
  // Scenes are unloaded while current_ is still set, because the hooks may call the static
  // functions, which throw without an engine.
  for (auto& scene : scenes_) UnloadScene(*scene);
  UnloadScene(*persistent_);
  scenes_.clear();
  routines_.Clear();
  current_ = nullptr;
}

Engine& Engine::Current() {
  if (!current_) throw std::logic_error("no engine is running");
  return *current_;
}
bool Engine::Exists() { return current_ != nullptr; }

void Engine::AddModule(EngineModule* module) { modules_.push_back(module); }
void Engine::RemoveModule(EngineModule* module) { std::erase(modules_, module); }

// ---- frame ----

void Engine::Step(double realSeconds) {
  clock_.Advance(realSeconds);
  for (auto* m : modules_) m->BeforeUpdate();
  // Starts come before the update pass, so a component gets OnStart before its first OnUpdate.
  RunPendingStarts();
  UpdatePass(false);
  TickRoutines();
  UpdatePass(true);
  for (auto* m : modules_) m->AfterLateUpdate();
  queue_->Drain();
  // Destroys are flushed before loads and rendering, so the modules draw without the objects
  // destroyed during this frame's updates.
  FlushDestroys();
  if (!pendingLoads_.empty()) {
    // The list is taken out first, so a load requested by a scene builder waits for the next frame
    // instead of changing the list being walked.
    auto loads = std::move(pendingLoads_);
    pendingLoads_.clear();
    for (const auto& load : loads) PerformLoad(load);
  }
  for (auto* m : modules_) m->Render();
  for (auto* m : modules_) m->AfterRender();
}

void Engine::QueueStart(Component& component) { pendingStarts_.emplace_back(&component); }

// A component is queued each time it becomes enabled before it has started; one that is
// disabled again before its turn is simply dropped, and queued anew by its next enable.
void Engine::RunPendingStarts() {
  if (pendingStarts_.empty()) return;
  // Components enabled by an OnStart go into the emptied list and wait for the next call, which
  // keeps this loop finite.
  auto batch = std::move(pendingStarts_);
  pendingStarts_.clear();
  for (auto& ref : batch) {
    Component* c = ref.get();
    // The checks are made at the component's turn, not when it was queued. A component queued
    // twice is skipped the second time because started_ is already set.
    if (!c || c->started_ || !c->live_ || !c->isActiveAndEnabled()) continue;
    // Set before the hook, so that disabling and enabling again inside OnStart does not queue a
    // second start.
    c->started_ = true;
    c->OnStart();
  }
}

void Engine::UpdatePass(bool late) {
  for (std::size_t s = 0; s < scenes_.size(); ++s) {
    Scene& scene = *scenes_[s];
    // Indexing, with the size read again each round, survives callbacks that append roots and
    // reallocate the vector. A root added this way is reached in the same pass, but its components
    // are skipped until they have started.
    for (std::size_t i = 0; i < scene.roots_.size(); ++i) UpdateObject(*scene.roots_[i], late);
  }
  for (std::size_t i = 0; i < persistent_->roots_.size(); ++i) UpdateObject(*persistent_->roots_[i], late);
}

void Engine::UpdateObject(GameObject& object, bool late) {
  // Returning here leaves out the whole subtree, so an inactive parent silences active children.
  if (!object.activeSelf_ || !object.IsAlive()) return;
  auto& components = object.components_;
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component& c = *components[i];
    if (!c.started_ || !c.live_ || !c.IsAlive()) continue;
    if (late)
      c.OnLateUpdate();
    else
      c.OnUpdate();
    // The callback may have deactivated or destroyed this object; the remaining components and the
    // children are then skipped. The memory is still there, because destroys wait for
    // FlushDestroys.
    if (!object.activeSelf_ || !object.IsAlive()) return;
  }
  auto& children = object.children_;
  for (std::size_t i = 0; i < children.size(); ++i) UpdateObject(*children[i], late);
}

// ---- routines ----

std::shared_ptr<RoutineState> Engine::StartRoutine(Component& owner, Routine routine) {
  return routines_.Start(owner, std::move(routine), clock_.frameCount);
}

void Engine::StopRoutine(const std::shared_ptr<RoutineState>& state) { routines_.Stop(state); }

void Engine::TickRoutines() { routines_.Tick(clock_); }

// ---- objects ----

GameObject* Engine::CreateGameObject(std::string name, GameObject* parent, bool active) {
  // A parent decides the scene. Without one, the scene being built comes before the active one, so
  // an additive load's builder fills its own scene; the persistent scene is the last resort.
  Scene* scene = parent ? parent->scene() : (building_ ? building_ : active_);
  if (!scene) scene = persistent_.get();
  auto owned = std::make_unique<GameObject>(std::move(name), scene);
  GameObject* object = owned.get();
  object->activeSelf_ = active;
  if (parent) {
    object->parent_ = parent;
    parent->children_.push_back(std::move(owned));
  } else {
    scene->roots_.push_back(std::move(owned));
  }
  return object;
}

// Marks the object now and leaves hooks and freeing to FlushDestroys. Null, dead and already
// pending objects are ignored. The liveness record is stored beside the raw pointer so that the
// flush can tell whether the object was freed in the meantime.
void Engine::Destroy(GameObject* object) {
  if (!object || !object->IsAlive() || object->destroyPending_) return;
  object->MarkForDestroy();
  pendingObjectDestroys_.emplace_back(object, object->liveness());
}

void Engine::Destroy(Component* component) {
  if (!component || !component->IsAlive() || component->destroyPending_) return;
  component->MarkForDestroy();
  pendingComponentDestroys_.emplace_back(component, component->liveness());
}

// Runs OnDisable, then OnDestroy, on a parent before its children. The live and hook flags let the
// walk run twice over the same object without repeating a hook, and a component whose OnCreate did
// not run gets no OnDestroy.
void Engine::RunDestroyHooks(GameObject& object) {
  for (auto& c : object.components_) {
    if (c->live_) {
      c->live_ = false;
      c->StopAllRoutines();
      c->OnDisable();
    }
    if (c->created_ && !c->destroyedHookRan_) {
      c->destroyedHookRan_ = true;
      c->OnDestroy();
    }
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) RunDestroyHooks(*object.children_[i]);
}

void Engine::DestroyNow(GameObject& object) {
  // Hooks run before detaching, so they still see the object in its place in the hierarchy.
  RunDestroyHooks(object);
  std::unique_ptr<GameObject> owned = object.DetachSelf();
  owned.reset();
}

void Engine::FlushDestroys() {
  // Hooks may destroy more, so the loop repeats until both lists are empty. Components go first in
  // each round.
  while (!pendingComponentDestroys_.empty() || !pendingObjectDestroys_.empty()) {
    auto components = std::move(pendingComponentDestroys_);
    pendingComponentDestroys_.clear();
    for (auto& [c, liveness] : components) {
      // The shared liveness record outlives the component, so this can be read even when the
      // pointer dangles.
      if (liveness->freed) continue;
      GameObject* owner = c->owner_;
      if (c->live_) {
        c->live_ = false;
        c->OnDisable();
      }
      if (c->created_ && !c->destroyedHookRan_) {
        c->destroyedHookRan_ = true;
        c->OnDestroy();
      }
      Component* doomed = c;
      // Erasing the owning pointer is what frees the component; c must not be used after this.
      std::erase_if(owner->components_, [doomed](const auto& p) { return p.get() == doomed; });
    }
    auto objects = std::move(pendingObjectDestroys_);
    pendingObjectDestroys_.clear();
    for (auto& [object, liveness] : objects) {
      if (!liveness->freed) DestroyNow(*object);  // gone already when an ancestor went first
    }
  }
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  // The whole tree moves: a call on a grandchild carries its root and all siblings along, since
  // only roots belong to a scene's list.
  GameObject* root = object;
  while (root->parent_) root = root->parent_;
  if (root->scene_ == persistent_.get()) return;
  std::unique_ptr<GameObject> owned = root->DetachSelf();
  root->SetSceneRecursive(persistent_.get());
  persistent_->roots_.push_back(std::move(owned));
}

void Engine::BroadcastApplicationPause(bool paused) {
  paused_ = paused;
  ForEachComponent([paused](Component& c) { if (c.isActiveAndEnabled()) c.OnApplicationPause(paused); }, false);
}

void Engine::BroadcastApplicationQuit() {
  ForEachComponent([](Component& c) { if (c.isActiveAndEnabled()) c.OnApplicationQuit(); }, false);
}

// ---- scenes ----

void Engine::RegisterScene(SceneDefinition definition) {
  // Registering a build index again replaces the earlier definition.
  std::erase_if(definitions_, [&](const SceneDefinition& d) { return d.buildIndex == definition.buildIndex; });
  definitions_.push_back(std::move(definition));
}

const SceneDefinition* Engine::FindScene(int buildIndex) const {
  for (const auto& d : definitions_)
    if (d.buildIndex == buildIndex) return &d;
  return nullptr;
}

const SceneDefinition* Engine::FindScene(const std::string& name) const {
  for (const auto& d : definitions_)
    if (d.name == name) return &d;
  return nullptr;
}

bool Engine::RequestLoad(int buildIndex, LoadSceneMode mode, std::shared_ptr<AsyncOperation> op) {
  const SceneDefinition* d = FindScene(buildIndex);
  if (!d) {
    spdlog::error("Scene with build index {} is not registered", buildIndex);
    return false;
  }
  pendingLoads_.push_back({d, mode, std::move(op)});
  return true;
}

bool Engine::RequestLoad(const std::string& name, LoadSceneMode mode, std::shared_ptr<AsyncOperation> op) {
  const SceneDefinition* d = FindScene(name);
  if (!d) {
    spdlog::error("Scene '{}' is not registered", name);
    return false;
  }
  pendingLoads_.push_back({d, mode, std::move(op)});
  return true;
}

void Engine::LoadSceneNow(int buildIndex, LoadSceneMode mode) {
  const SceneDefinition* d = FindScene(buildIndex);
  if (!d) throw std::runtime_error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
  PerformLoad({d, mode, nullptr});
}

void Engine::UnloadScene(Scene& scene) {
  for (std::size_t i = 0; i < scene.roots_.size(); ++i) {
    GameObject& root = *scene.roots_[i];
    // The root is marked before its hooks run, so a Destroy call on it from a hook is ignored
    // rather than queued.
    root.MarkForDestroy();
    RunDestroyHooks(root);
  }
  scene.roots_.clear();
}

void Engine::PerformLoad(const PendingLoad& load) {
  if (load.mode == LoadSceneMode::Single) {
    // With the list moved out and active_ cleared, hooks of the old scenes find no loaded or
    // active scene.
    auto old = std::move(scenes_);
    scenes_.clear();
    active_ = nullptr;
    for (auto& scene : old) UnloadScene(*scene);
    // Drops pending entries whose objects went with the old scenes and handles those the hooks
    // just queued, before the new scene is built.
    FlushDestroys();
  }
  auto scene = std::make_unique<Scene>(load.definition->name, load.definition->buildIndex);
  Scene* raw = scene.get();
  scenes_.push_back(std::move(scene));
  // Saved and restored so that a builder which loads another scene itself gets its own scene back
  // as the target.
  Scene* previousBuilding = building_;
  building_ = raw;
  if (load.definition->builder) load.definition->builder(*raw);
  building_ = previousBuilding;
  if (load.op) {
    load.op->progress = 1.0f;
    load.op->isDone = true;
  }
  // An additive load becomes active only when no scene was active before.
  if (load.mode == LoadSceneMode::Single || !active_) {
    active_ = raw;
    activeSceneChanged.Invoke(*raw);
  }
  // Lets the new scene's components start before this frame renders, instead of one frame late.
  RunPendingStarts();
}

// ---- facades ----

GameObject* CreateGameObject(std::string name, GameObject* parent, bool active) {
  return Engine::Current().CreateGameObject(std::move(name), parent, active);
}
void Destroy(GameObject* object) { Engine::Current().Destroy(object); }
void Destroy(Component* component) { Engine::Current().Destroy(component); }
void DontDestroyOnLoad(GameObject* object) { Engine::Current().DontDestroyOnLoad(object); }

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) { Engine::Current().RequestLoad(buildIndex, mode); }
void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { Engine::Current().RequestLoad(name, mode); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  Engine::Current().RequestLoad(buildIndex, mode, op);
  return op;
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  Engine::Current().RequestLoad(name, mode, op);
  return op;
}
Scene* SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }
Event<Scene&>& SceneManager::activeSceneChanged() { return Engine::Current().activeSceneChanged; }

// ---- time and random ----

float Time::deltaTime() { return Engine::Current().clock().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Current().clock().unscaledDeltaTime; }
double Time::time() { return Engine::Current().clock().time; }
double Time::unscaledTime() { return Engine::Current().clock().unscaledTime; }
double Time::realtimeSinceStartup() { return Engine::Current().clock().realtime; }
float Time::timeScale() { return Engine::Current().clock().timeScale; }
// Negative scales become 0, so time can stop but not run backwards.
void Time::SetTimeScale(float scale) { Engine::Current().clock().timeScale = scale < 0 ? 0 : scale; }
std::int64_t Time::frameCount() { return Engine::Current().clock().frameCount; }

void Random::InitState(std::uint64_t seed) { Engine::Current().random().Seed(seed); }
float Random::Value() { return Engine::Current().random().Value(); }
int Random::Range(int min, int max) { return Engine::Current().random().Range(min, max); }
float Random::Range(float min, float max) { return Engine::Current().random().Range(min, max); }
RandomSource& Random::Source() { return Engine::Current().random(); }

}  // namespace engine
