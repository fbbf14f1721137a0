#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;

enum class WaitKind { None, GameTime, RealTime, NextFrame, Predicate };

// Book-keeping of one running routine, owned by the engine's runner.
struct RoutineState {
  std::coroutine_handle<> root;
  std::coroutine_handle<> leaf;  // the innermost routine, the one that waits
  Component* owner = nullptr;
  WaitKind wait = WaitKind::None;
  double until = 0.0;
  std::int64_t frame = 0;
  std::function<bool()> predicate;
  bool finished = false;
  bool running = false;
  bool stopRequested = false;
  std::exception_ptr error;
};

namespace detail {
RoutineState* CurrentRoutine();
void SetCurrentRoutine(RoutineState* state);
void SetWait(std::coroutine_handle<> handle, WaitKind kind, double until, std::function<bool()> pred = {});
}  // namespace detail

// A coroutine run by a component (Component::StartRoutine) that waits on game time, real time,
// frames or conditions; `co_await` another Routine to run it to its end as a step.
class Routine {
 public:
  struct promise_type {
    std::coroutine_handle<> parent;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& promise = h.promise();
        RoutineState* state = detail::CurrentRoutine();
        if (promise.parent) {
          if (state) state->leaf = promise.parent;
          return promise.parent;
        }
        if (state) state->finished = true;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {
      error = std::current_exception();
      if (auto* state = detail::CurrentRoutine(); state && !state->error) state->error = error;
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it as a nested step of the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
    handle_.promise().parent = parent;
    if (auto* state = detail::CurrentRoutine()) state->leaf = handle_;
    return handle_;
  }
  void await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  }

 private:
  Handle handle_;
};

// Waits this many seconds of game time (stops while the time scale is zero).
struct WaitSeconds {
  double seconds;
  explicit WaitSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// Waits this many seconds of real time, whatever the time scale.
struct WaitRealSeconds {
  double seconds;
  explicit WaitRealSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// Waits until game time reaches an absolute value: for periodic work without drift.
struct WaitUntilGameTime {
  double time;
  explicit WaitUntilGameTime(double t) : time(t) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
