/*
 * Callers start a cover or reveal through the public TransitionIn and TransitionOut, which pass
 * the request to a derived class's protected overrides. An override has to report its own end, by
 * calling OnScreenTransitionComplete to raise the event for its direction and by running the
 * caller's callback. The instant variant does all of this before the call returns.
 */
#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/event.h"

namespace vorn::ui {

enum class TransitionDirection { In = 0, Out = 1 };

// Covers (In) and reveals (Out) the screen around scene changes.
class BaseScreenTransition : public engine::Component {
 public:
  using Callback = std::function<void()>;

  engine::Event<> screenTransitionInCompleteEvent;
  engine::Event<> screenTransitionOutCompleteEvent;

  void TransitionIn(bool instant, Callback onComplete) { StartTransitionIn(instant, std::move(onComplete)); }
  void TransitionOut(bool instant, Callback onComplete) { StartTransitionOut(instant, std::move(onComplete)); }
  void OnScreenTransitionComplete(TransitionDirection direction) {
    if (direction == TransitionDirection::In)
      screenTransitionInCompleteEvent.Invoke();
    else
      screenTransitionOutCompleteEvent.Invoke();
  }

 protected:
  virtual void StartTransitionIn(bool instant, Callback onComplete) = 0;
  virtual void StartTransitionOut(bool instant, Callback onComplete) = 0;
};

// Jumps to the end state at once: for scenes without a drawn transition.
class InstantScreenTransition : public BaseScreenTransition {
 public:
  bool covered() const { return covered_; }

 protected:
  void StartTransitionIn(bool, Callback onComplete) override {
    // The flag changes before anyone is notified, so event listeners, and the callback that
    // follows them, already see the new state.
    covered_ = true;
    OnScreenTransitionComplete(TransitionDirection::In);
    // The callback may be empty, and calling an empty std::function would throw.
    if (onComplete) onComplete();
  }
  void StartTransitionOut(bool, Callback onComplete) override {
    covered_ = false;
    OnScreenTransitionComplete(TransitionDirection::Out);
    if (onComplete) onComplete();
  }

 private:
  bool covered_ = false;
};

}  // namespace vorn::ui
