/*
 * Keeps one window current through a shared event. Show raises it with the window being opened;
 * each connected window records that one as current and hides itself if it is another.
 */
#include "ui/windows/ui_window.h"

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/run_on_load.h"

namespace brimvale {

namespace {
engine::Ref<UIWindow>& CurrentWindowRef() {
  static engine::Ref<UIWindow> current;
  return current;
}
}  // namespace

UIWindow::WindowChange& UIWindow::OnWindowChanged() {
  static WindowChange event;
  return event;
}

UIWindow* UIWindow::currentWindow() { return CurrentWindowRef().get(); }

void UIWindow::OnCreate() {
  // Show may already have run this for an inactive window, and activation must not connect it
  // twice.
  if (ready) return;
  windowChanged_ = OnWindowChanged().Connect([this](UIWindow* active) { WindowUpdated(active); });
  ready = true;
}

void UIWindow::OnDestroy() { windowChanged_.Disconnect(); }

void UIWindow::Show() {
  if (!ready) OnCreate();
  OnWindowChanged().Invoke(this);
  gameObject().SetActive(true);
}

void UIWindow::Hide() {
  gameObject().SetActive(false);
  if (CurrentWindowRef() == this) {
    CurrentWindowRef().reset();
    extraCloseAction.Invoke();
  }
}

void UIWindow::WindowUpdated(UIWindow* activeWindow) {
  // Recorded before Hide, so a window replaced by another is no longer current and its
  // extraCloseAction does not run.
  CurrentWindowRef() = activeWindow;
  if (CurrentWindowRef() != this) Hide();
}

}  // namespace brimvale

ENGINE_STATIC_RESET("UIWindow", [] {
  brimvale::UIWindow::OnWindowChanged().DisconnectAll();
  brimvale::CurrentWindowRef().reset();
})
