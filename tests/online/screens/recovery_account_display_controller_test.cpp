/*
 * Builds a recovery panel in a booted engine with a scripted backend, then checks which state
 * object shows, how the button is set up and which backend calls a press sends. Start boots a
 * platform, registers a scene whose builder authors the panel, loads it and steps two frames. The
 * tests then sign in, link or click, and compare ShownStates or SentCalls with what they expect.
 * The builder fills in the fixture's references to the controller and the state objects, so these
 * can be read only after the scene has loaded.
 */
#include "online/screens/recovery_account_display_controller.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/implementation_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "online/screens/ui_element_auth_button.h"
#include "online/online_test_fixture.h"
#include "ui/windows/ui_look.h"

namespace {

using namespace vorn::online_services;
using testing_support::OnlineTest;
using State = RecoveryAccountDisplayController::DisplayState;
using Mode = RecoveryAccountDisplayController::LoginMode;
using Strings = std::vector<std::string>;

// A recovery panel as a screen authors it: one object per state and the button.
class RecoveryDisplayTest : public OnlineTest {
 protected:
  void Start(const std::string& platformName, Mode mode = Mode::LinkAccount) {
    Boot(platformName);
    world.RegisterScene(0, "Options", [this, mode](engine::Scene&) {
      engine::GameObject* canvas = engine::CreateGameObject("Canvas");
      canvas->AddComponent<engine::ui::Canvas>();
      // Created inactive, so the controller does not start while its mode, state list and button
      // are still being filled in. The SetActive call at the end of the builder sets it going.
      engine::GameObject* panel = engine::CreateGameObject("Recovery", canvas, false);
      brimvale::UiLook::AddRect(panel, {800.0f, 300.0f});
      auto& controller = panel->AddComponent<RecoveryAccountDisplayController>();
      controller.loginMode = mode;
      // The order must match the enum's numbers: ShownStates reports by position in this list,
      // while Only marks by number.
      for (State state : {State::PrimaryNoAuth, State::PrimaryAuthRecoveryNoAuth, State::PrimaryAndRecoveryAuth}) {
        // These start active, unlike the panel and the button. A controller that never touches
        // them therefore leaves all three showing, which the desktop test relies on.
        engine::GameObject* object = engine::CreateGameObject("State" + std::to_string(static_cast<int>(state)), panel);
        controller.displayStateObjects.push_back({state, object});
        stateObjects.emplace_back(object);
      }
      // Nothing in this builder activates the button again, so finding it active later shows that
      // the controller switched it on.
      engine::GameObject* buttonObject = engine::CreateGameObject("AuthButton", panel, false);
      brimvale::UiLook::AddRect(buttonObject, {400.0f, 110.0f});
      auto& button = buttonObject->AddComponent<engine::ui::Button>();
      auto& icon = buttonObject->AddComponent<engine::ui::Image>();
      auto& auth = buttonObject->AddComponent<UiElementAuthButton>();
      auth.button = &button;
      auth.authIcon = &icon;
      controller.authButton = &auth;
      recovery = &controller;
      panel->SetActive(true);
    });
    world.LoadScene(0);
    world.StepFrames(2);
  }

  // Which state objects show, by state number.
  std::vector<bool> ShownStates() const {
    std::vector<bool> shown;
    // An empty reference counts as not shown, so a missing object cannot crash the comparison.
    for (const auto& object : stateObjects) shown.push_back(object && object->activeSelf());
    return shown;
  }
  static std::vector<bool> Only(State state) {
    // The size is the number of states. For a state numbered 1 the result is {false, true, false}.
    std::vector<bool> shown(3, false);
    shown[static_cast<int>(state)] = true;
    return shown;
  }
  Strings SentCalls() const {
    Strings calls;
    // The plus sign folds the flag into the name, so one string checks both: a combined info
    // request that asks for user data reads "GetPlayerCombinedInfo+".
    for (const auto& s : client->sent) calls.push_back(s.call + (s.flag ? "+" : ""));
    return calls;
  }
  void LinkGoogleToTheAccount() {
    // Changes only what the backend will answer. The client copies the payload when a call is
    // made, so this has to run before the sign-in or refresh that is to report the link.
    // AccountInfo must already be set.
    client->payload.AccountInfo->GoogleInfo = platform::playfab::UserGoogleInfo{};
    client->payload.AccountInfo->GoogleInfo->GoogleId = "google-gina";
  }

  engine::Ref<RecoveryAccountDisplayController> recovery;
  std::vector<engine::Ref<engine::GameObject>> stateObjects;
};

TEST_F(RecoveryDisplayTest, SetsTheButtonUpForThePlatformsOwnIdentity) {
  Start("android");
  const UiElementAuthButton& button = *recovery->authButton;
  EXPECT_EQ(button.AuthId(), Controller::GetPlatformFirstPartyAuthComponent()->Meta().Id);
  // Checked against the literal as well, because the linking test below passes 1 as the id of the
  // Google identity.
  EXPECT_EQ(button.AuthId(), 1);
  EXPECT_EQ(button.authIcon->sprite, "art/icons/sprite_auth_platform_gpgs.svg");
  EXPECT_TRUE(button.gameObject().activeSelf());
  EXPECT_FALSE(recovery->NoRecoveryComponentExists());
}

TEST_F(RecoveryDisplayTest, StatesFollowTheAccount) {
  Start("android");
  EXPECT_EQ(recovery->CurrentState(), State::PrimaryNoAuth);
  EXPECT_EQ(ShownStates(), Only(State::PrimaryNoAuth));

  SignInPrimary();
  EXPECT_EQ(recovery->CurrentState(), State::PrimaryAuthRecoveryNoAuth);
  EXPECT_EQ(ShownStates(), Only(State::PrimaryAuthRecoveryNoAuth));

  // The Google identity is linked and the next refresh says so.
  LinkGoogleToTheAccount();
  // The call only queues work. The state can change once Settle has let the link and the refresh
  // after it finish.
  Controller::LinkAccount(1, false, {}, {}, false);
  Settle();
  EXPECT_EQ(recovery->CurrentState(), State::PrimaryAndRecoveryAuth);
  EXPECT_EQ(ShownStates(), Only(State::PrimaryAndRecoveryAuth));
}

TEST_F(RecoveryDisplayTest, StateComesFromTheAccountAtStartToo) {
  // Does not use Start, because here the sign-in has to be over before the panel exists. The
  // controller then gets no later change to react to and must read the account itself.
  Boot("android");
  LinkGoogleToTheAccount();
  SignInPrimary();
  recovery = nullptr;
  world.RegisterScene(1, "Options", [this](engine::Scene&) {
    engine::GameObject* panel = engine::CreateGameObject("Recovery", nullptr, false);
    auto& controller = panel->AddComponent<RecoveryAccountDisplayController>();
    // Starts inactive, so seeing it active at the end proves that the controller showed it.
    engine::GameObject* linked = engine::CreateGameObject("Linked", panel, false);
    controller.displayStateObjects.push_back({State::PrimaryAndRecoveryAuth, linked});
    stateObjects.emplace_back(linked);
    recovery = &controller;
    panel->SetActive(true);
  });
  world.LoadScene(1);
  world.StepFrames(2);
  EXPECT_EQ(recovery->CurrentState(), State::PrimaryAndRecoveryAuth);
  EXPECT_TRUE(stateObjects.back()->activeSelf());
}

struct PressCase {
  const char* name;
  Mode mode;
  // The whole expected list in order, written as SentCalls writes it.
  Strings calls;
};

class RecoveryButtonTest : public RecoveryDisplayTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(RecoveryButtonTest, PressingTheButtonRunsTheModesProcess) {
  const auto& c = GetParam();
  Start("android", c.mode);
  SignInPrimary();
  world.Click(*recovery->authButton->button);
  Settle();
  // SentCalls returns everything recorded, and the cases name only the calls of the press, so the
  // sign-in before it must leave no entries behind.
  EXPECT_EQ(SentCalls(), c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecoveryButtonTest,
    ::testing::Values(PressCase{"LinkAccount", Mode::LinkAccount, {"LinkGoogleAccount", "GetPlayerCombinedInfo+"}},
                      // Signed in to the Google account on its own: no refresh while it is not the device's.
                      PressCase{"CreateAccount", Mode::CreateAccount, {"LoginWithGoogleAccount+"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A desktop run whose only other identity is gone: nothing to link.
TEST_F(RecoveryDisplayTest, HidesItselfWithoutAFirstPartyIdentity) {
  using Registry = engine::ImplementationRegistry<AuthComponent>;
  // Holds a copy of the entry, since the original leaves the registry before the copy is needed to
  // put it back.
  std::optional<Registry::Entry> facebook;
  for (const auto& entry : Registry::All())
    if (entry.name == "AuthComponentFacebook") facebook = entry;
  ASSERT_TRUE(facebook.has_value());
  Registry::Remove(facebook->name);
  // The registry outlives this test, so the entry goes back in a destructor, which also runs when
  // a failed ASSERT returns early.
  struct Restore {
    Registry::Entry entry;
    ~Restore() { Registry::Add(entry.name, entry.create); }
  } restore{*facebook};

  Start("desktop");
  // Guards the premise: with a first party identity present the checks below would mean nothing.
  ASSERT_EQ(Controller::GetPlatformFirstPartyAuthComponent(), nullptr);
  EXPECT_TRUE(recovery->NoRecoveryComponentExists());
  EXPECT_FALSE(recovery->gameObject().activeSelf());
  EXPECT_EQ(recovery->authButton->AuthId(), -1) << "the button is never set up";

  SignInPrimary();
  // All three still show as they were authored, although the sign-in would switch a working panel
  // to a single state.
  EXPECT_EQ(ShownStates(), (std::vector<bool>{true, true, true})) << "a panel with nothing to link does not follow the account";
}

}  // namespace
