/*
 * Runs coroutines a slice at a time and decides when each may go on. Resume publishes the state as
 * the thread's current routine, and the awaiters reach it there through SetWait to record what
 * they wait for. Tick later checks that record against the clock and resumes the innermost
 * coroutine. The runner owns the root frame, and destroying it also destroys the nested routines
 * held in it.
 */
#include "engine/routine_runner.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

#include "engine/component.h"
#include "engine/time.h"

namespace engine {

namespace {
thread_local RoutineState* g_current_routine = nullptr;
}

namespace detail {
RoutineState* CurrentRoutine() { return g_current_routine; }
void SetCurrentRoutine(RoutineState* state) { g_current_routine = state; }
void SetWait(std::coroutine_handle<> handle, WaitKind kind, double until, std::function<bool()> pred) {
  RoutineState* state = g_current_routine;
  if (!state) throw std::logic_error("a routine waited outside the routine runner");
  // After a nested co_await this is the inner coroutine, so the next resume goes straight to it.
  state->leaf = handle;
  state->wait = kind;
  state->until = until;
  state->frame = Time::frameCount();
  state->predicate = std::move(pred);
}
}  // namespace detail

void WaitSeconds::await_suspend(std::coroutine_handle<> h) const {
  detail::SetWait(h, WaitKind::GameTime, Time::time() + seconds);
}
void WaitRealSeconds::await_suspend(std::coroutine_handle<> h) const {
  detail::SetWait(h, WaitKind::RealTime, Time::realtimeSinceStartup() + seconds);
}
void WaitUntilGameTime::await_suspend(std::coroutine_handle<> h) const {
  detail::SetWait(h, WaitKind::GameTime, time);
}
void NextFrame::await_suspend(std::coroutine_handle<> h) const { detail::SetWait(h, WaitKind::NextFrame, 0.0); }
void WaitUntil::await_suspend(std::coroutine_handle<> h) const {
  detail::SetWait(h, WaitKind::Predicate, 0.0, predicate);
}

std::shared_ptr<RoutineState> RoutineRunner::Start(Component& owner, Routine routine, std::int64_t frame) {
  if (!routine.valid()) return nullptr;
  auto state = std::make_shared<RoutineState>();
  state->root = routine.Release();
  state->leaf = state->root;
  state->owner = &owner;
  state->frame = frame;
  // The coroutine starts suspended, so none of its body has run when it is destroyed here.
  if (!owner.isActiveAndEnabled()) {
    state->root.destroy();
    state->root = {};
    state->finished = true;
    return state;
  }
  routines_.push_back(state);
  Resume(*state);
  return state;
}

void RoutineRunner::Resume(RoutineState& state) {
  // A routine may start another while it runs, so the outer one is put back afterwards.
  RoutineState* previous = g_current_routine;
  g_current_routine = &state;
  state.running = true;
  state.wait = WaitKind::None;
  state.leaf.resume();
  state.running = false;
  g_current_routine = previous;
  // The error is logged and goes no further, so the other routines of the pass still run.
  if (state.error) {
    try {
      std::rethrow_exception(state.error);
    } catch (const std::exception& e) {
      spdlog::error("routine stopped by an error: {}", e.what());
    } catch (...) {
      spdlog::error("routine stopped by an unknown error");
    }
    state.finished = true;
  }
  if (state.finished || state.stopRequested) {
    if (state.root) state.root.destroy();
    state.root = {};
    state.finished = true;
  }
}

void RoutineRunner::Stop(const std::shared_ptr<RoutineState>& state) {
  if (!state || state->finished) return;
  // A frame cannot be destroyed while its code is executing; Resume does it once control comes
  // back.
  if (state->running) {
    state->stopRequested = true;
    return;
  }
  if (state->root) state->root.destroy();
  state->root = {};
  state->finished = true;
}

void RoutineRunner::Tick(const Clock& clock) {
  // Routines started during the pass land beyond this count; Start has already run them to their
  // first wait.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
    // This copy keeps the state alive if a new routine makes the vector reallocate.
    auto state = routines_[i];
    // A wait recorded in frame 10 is first looked at in frame 11, even a wait of zero seconds.
    if (state->finished || state->frame >= clock.frameCount) continue;
    bool ready = false;
    switch (state->wait) {
      case WaitKind::None:
      case WaitKind::NextFrame: ready = true; break;
      // The margin absorbs rounding: a wait until 2.5 is over at 2.4999999999.
      case WaitKind::GameTime: ready = clock.time >= state->until - 1e-9; break;
      case WaitKind::RealTime: ready = clock.realtime >= state->until - 1e-9; break;
      case WaitKind::Predicate: ready = !state->predicate || state->predicate(); break;
    }
    // The predicate may itself have stopped this routine.
    if (ready && !state->finished) Resume(*state);
  }
  std::erase_if(routines_, [](const auto& s) { return s->finished; });
}

void RoutineRunner::Clear() {
  for (auto& state : routines_)
    if (state->root) state->root.destroy();
  routines_.clear();
}

}  // namespace engine
