/*
 * Drives the multiple-accounts screen through its widgets. A test calls StartScene, asks which
 * panel is up, looks a button up by object name and taps it. Screen() dereferences the
 * controller's display, so the helpers built on it need StartScene first.
 */
#pragma once

#include <string>
#include <vector>

#include "core/scene_loader.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "online/loading_screen_hook.h"
#include "online/screens/multiple_accounts_controller.h"
#include "online/screens/multiple_accounts_display.h"
#include "online/screens/multiple_accounts_display_template.h"
#include "online/screens/ui_element_account_select.h"
#include "online_test_fixture.h"

namespace testing_support {

// The account screens over a scripted backend: the multiple-accounts controller started, its
// screen built from the shipped template at the first scene, and the loading screen recorded.
class AccountsScreenTest : public OnlineTest {
 protected:
  using Display = vorn::online_services::MultipleAccountsDisplay;
  using Card = vorn::online_services::UiElementAccountSelect;

  void StartScene(const std::string& platformName, engine::SceneBuilder builder = [](engine::Scene&) {}) {
    Boot(platformName);
    // The hook keeps a lambda that captures this fixture, so it must not be called after the
    // fixture is gone.
    vorn::online_services::LoadingScreenHook::SetDisplay(
        [this](bool show) { loading.push_back(show ? "show" : "hide"); });
    // The template is registered and the controller initialised before LoadScene, because the load
    // is what sets off building the screen.
    vorn::online_services::MultipleAccountsDisplayTemplate::Register();
    vorn::SceneLoader::Initialize();
    vorn::online_services::MultipleAccountsController::Initialize();
    world.RegisterScene(0, "Field", std::move(builder));
    world.LoadScene(0);
    world.StepFrames(2);
  }

  Display& Screen() { return *vorn::online_services::MultipleAccountsController::Display(); }

  // An empty reference counts as not shown, so a panel that was not built reads as hidden.
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
  bool AccountsShown() { return Shown(Screen().objectAccountsSelect); }
  bool ConfirmationShown() { return Shown(Screen().objectConfirmChooseAccount); }
  bool ErrorShown() { return Shown(Screen().objectErrorDisplay); }

  void Tap(const engine::Component& widget) {
    world.Click(widget);
    world.StepFrames(1);
  }
  engine::ui::Button& ButtonNamed(const engine::Ref<engine::GameObject>& panel, const std::string& name) {
    for (auto* button : panel->GetComponentsInChildren<engine::ui::Button>(true))
      if (button->gameObject().name() == name) return *button;
    // Throwing fails the test with the button's name, where a null result would fail later without
    // it.
    throw std::runtime_error("no button " + name);
  }

  std::vector<std::string> loading;
};

}  // namespace testing_support
