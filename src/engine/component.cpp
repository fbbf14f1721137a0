/*
 * Turns changes of the enabled flag, activation and destruction into lifecycle hooks, each guarded
 * by a flag so that repeated calls do nothing. Enabling runs the creation hook once, queues the
 * start hook with the engine, then runs the enable hook. Disabling stops the component's routines
 * before its disable hook.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/game_object.h"

namespace engine {

Component::~Component() { MarkDestroyed(); }

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && IsAlive() && owner_ && owner_->IsAlive() && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!owner_ || !owner_->activeInHierarchy() || !IsAlive()) return;
  if (enabled)
    RunEnable();
  else
    RunDisable();
}

// First activation also tells the component it was created.
void Component::RunEnable() {
  if (!created_) {
    created_ = true;
    OnCreate();
    // OnCreate may have destroyed this component or deactivated its object, in which case it must
    // not go live.
    if (!IsAlive() || !owner_->activeInHierarchy()) return;
  }
  if (!enabled_ || live_) return;
  // Set before the hook, so that disabling from inside OnEnable still reaches OnDisable.
  live_ = true;
  if (!started_ && Engine::Exists()) Engine::Current().QueueStart(*this);
  OnEnable();
}

void Component::RunDisable() {
  if (!live_) return;
  live_ = false;
  StopAllRoutines();
  OnDisable();
}

void Component::MarkForDestroy() {
  destroyPending_ = true;
  StopAllRoutines();
  MarkDestroyed();
}

std::shared_ptr<RoutineState> Component::StartRoutine(Routine routine) {
  auto state = Engine::Current().StartRoutine(*this, std::move(routine));
  // A routine that ended before its first wait needs no tracking.
  if (state && !state->finished) {
    std::erase_if(routines_, [](const auto& w) { return w.expired(); });
    routines_.push_back(state);
  }
  return state;
}

void Component::StopRoutine(const std::shared_ptr<RoutineState>& routine) {
  if (routine && Engine::Exists()) Engine::Current().StopRoutine(routine);
}

void Component::StopAllRoutines() {
  // Taking the list out first leaves the member free to change while routines are being stopped.
  auto routines = std::move(routines_);
  routines_.clear();
  if (!Engine::Exists()) return;
  for (auto& weak : routines)
    if (auto state = weak.lock()) Engine::Current().StopRoutine(state);
}

}  // namespace engine
