/*
 * Keeps the list of open popups and decides what the back key closes. UIPopup adds itself in Show
 * and removes itself in Hide; Back hides the last popup, or else the current window, or else runs
 * the quit callback. The key is connected in OnEnable and released in OnDisable.
 */
#include "ui/windows/ui_manager.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/input/input_module.h"
#include "engine/run_on_load.h"
#include "ui/windows/ui_popup.h"
#include "ui/windows/ui_window.h"

namespace brimvale {

namespace {
engine::Ref<UIManager>& Instance() {
  static engine::Ref<UIManager> instance;
  return instance;
}

void QuitRunningApplication() {
  if (auto* app = engine::Application::Current()) app->RequestQuit();
}
}  // namespace

UIManager* UIManager::instance() { return Instance().get(); }

void UIManager::OnCreate() {
  // A second manager destroys itself and leaves the first registered.
  if (Instance() && Instance() != this) {
    engine::Destroy(this);
    return;
  }
  Instance() = this;
  popups.clear();
  // A callback set before creation is kept.
  if (!quitApplication) quitApplication = QuitRunningApplication;
}

void UIManager::OnEnable() {
  if (auto* input = engine::InputModule::Current())
    backKey_ = input->backPressed.Connect([this] { Back(); });
}

void UIManager::OnDisable() { backKey_.Disconnect(); }

void UIManager::OnDestroy() {
  if (Instance() == this) Instance().reset();
}

bool UIManager::IsPopupShowing() const {
  // Destroyed popups leave null entries, so a non-empty list does not prove that one is open.
  return std::any_of(popups.begin(), popups.end(), [](const auto& p) { return static_cast<bool>(p); });
}

void UIManager::AddPopup(UIPopup* popup) {
  if (std::find(popups.begin(), popups.end(), popup) == popups.end()) popups.emplace_back(popup);
}

void UIManager::RemovePopup(UIPopup* popup) { std::erase(popups, engine::Ref<UIPopup>(popup)); }

// A popup destroyed with its scene no longer counts as open.
void UIManager::PruneDestroyed() {
  std::erase_if(popups, [](const auto& p) { return !p; });
}

void UIManager::Back() {
  // Null entries must go first, because the last one is dereferenced below.
  PruneDestroyed();
  if (!popups.empty()) {
    // UIPopup::Hide takes the popup off the list, so the next press reaches the one beneath.
    popups.back()->Hide();
    return;
  }
  if (auto* window = UIWindow::currentWindow()) {
    window->Hide();
    return;
  }
  if (quitApplication) quitApplication();
}

}  // namespace brimvale

ENGINE_STATIC_RESET("UIManager", [] { brimvale::Instance().reset(); })
