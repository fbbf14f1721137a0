#pragma once

#include "engine/component.h"
#include "engine/event.h"

namespace brimvale {

// A full-screen window; at most one is open, so opening one closes whichever other is open.
class UIWindow : public engine::Component {
 public:
  using WindowChange = engine::Event<UIWindow*>;

  // Raised with the window being opened.
  static WindowChange& OnWindowChanged();
  // The window open now; null when none, or when it was destroyed (a scene change).
  static UIWindow* currentWindow();
  static bool IsWindowActive() { return currentWindow() != nullptr; }

  // Runs when this window is closed while it is the current one.
  engine::Event<> extraCloseAction;
  bool ready = false;

  // The creation hook: also run from Show for a window that was placed inactive.
  void OnCreate() override;
  void OnDestroy() override;
  virtual void Show();
  virtual void Hide();
  void WindowUpdated(UIWindow* activeWindow);

 private:
  engine::Subscription windowChanged_;
};

}  // namespace brimvale
