/*
 * Exercises the authentication controller on a scripted backend: which components it keeps, how
 * logins, links and refreshes follow each other, and what callers and listeners hear. Boot builds
 * the components, a test starts a process, and Settle lets the answers arrive. Two records are
 * then compared, the requests in client->sent and the strings in events, where the entries
 * starting with "caller:" come from the callbacks built by Completes and Fails, so that the order
 * of callbacks and events is tested too. One process runs at a time, and a second one is refused
 * at once.
 */
#include "online/authentication_controller.h"

#include <gtest/gtest.h>

#include "engine/implementation_registry.h"
#include "online/auth_component_editor.h"
#include "online/loading_screen_hook.h"
#include "online_test_fixture.h"

namespace {

using namespace vorn::online_services;
using testing_support::OnlineTest;
using Strings = std::vector<std::string>;

class AuthenticationControllerTest : public OnlineTest {};

struct PlatformCase {
  const char* platform;
  Strings components;
  Strings displayNames;
  const char* firstParty;
};

class ControllerPlatformTest : public OnlineTest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(ControllerPlatformTest, KeepsTheComponentsOfThePlatformPrimaryFirst) {
  const auto& c = GetParam();
  Boot(c.platform);
  Strings names, displayNames;
  for (const auto& component : Controller::AuthComponents()) {
    // The Id equals the position in the list: names holds the components seen so far, so its size
    // is the index of this one.
    EXPECT_EQ(component->Meta().Id, static_cast<int>(names.size()));
    names.push_back(component->ClassName());
    displayNames.push_back(component->Meta().DisplayName);
  }
  EXPECT_EQ(names, c.components);
  EXPECT_EQ(displayNames, c.displayNames);
  // Asserted rather than expected, because the next line dereferences it.
  ASSERT_NE(Controller::GetPlatformFirstPartyAuthComponent(), nullptr);
  EXPECT_STREQ(Controller::GetPlatformFirstPartyAuthComponent()->ClassName(), c.firstParty);
  EXPECT_EQ(Controller::PrimaryAuthComponent(), Controller::GetAuthComponent(0));
  // Each platform here has two components, so index 2 is out of range and must give null, not a
  // fault.
  EXPECT_EQ(Controller::GetAuthComponent(2), nullptr);
  // The device id is the user id of the primary component, not a value of its own.
  EXPECT_EQ(Controller::DeviceId(), Controller::PrimaryAuthComponent()->PlatformUserId());
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, ControllerPlatformTest,
    ::testing::Values(PlatformCase{"desktop",
                                   {"AuthComponentEditor", "AuthComponentFacebook"},
                                   {"Editor", "Facebook"},
                                   "AuthComponentFacebook"},
                      PlatformCase{"android",
                                   {"AuthComponentDeviceAndroid", "AuthComponentGooglePlayGames"},
                                   {"Android", "Google Play Games"},
                                   "AuthComponentGooglePlayGames"}),
    [](const auto& info) { return std::string(info.param.platform); });

// A second primary that claims to fit whatever platform is booted. Its login and link do nothing,
// because the start-up check fails before either could be used.
class ExtraPrimary final : public AuthComponent {
 public:
  bool ValidOnCurrentPlatform() const override { return true; }
  bool IsPrimaryAuth() const override { return true; }
  std::optional<std::string> PlatformUserId() override { return "extra"; }
  AuthComponentMeta CreateMeta() const override { return {"Extra", ""}; }
  void OnLinkAccount(bool, OnComplete, OnFail) override {}
  void OnAuthenticate(bool, OnLoginComplete, OnFail) override {}
  bool IsPlatformAuthenticated(const std::optional<platform::playfab::UserAccountInfo>&) const override { return false; }
  const char* ClassName() const override { return "ExtraPrimary"; }
};

TEST_F(AuthenticationControllerTest, TwoPrimaryComponentsAreFatal) {
  // Registered before Boot, which collects the components, and tied to this scope so that later
  // tests do not see it.
  engine::ScopedImplementation<AuthComponent, ExtraPrimary> extra("ExtraPrimary");
  try {
    Boot("desktop");
    FAIL() << "no fatal error";
  } catch (const std::runtime_error& e) {
    // The 2 counts the editor component of the desktop platform and the extra one.
    EXPECT_STREQ(e.what(),
                 "Online Services only allows one primary authentication component. Found 2 valid primary auth components");
  }
  // The failed start must not leave a half-built list behind.
  EXPECT_TRUE(Controller::AuthComponents().empty());
}

TEST_F(AuthenticationControllerTest, NoPrimaryComponentIsFatal) {
  using Registry = engine::ImplementationRegistry<AuthComponent>;
  // On desktop the editor is the one primary component, so removing it leaves 0.
  ASSERT_TRUE(Registry::Remove("AuthComponentEditor"));
  struct Restore {
    // The registry is shared by the tests of this process. A destructor puts the editor back on
    // every way out of the test, including an exception.
    ~Restore() { Registry::Add("AuthComponentEditor", [] { return std::make_unique<AuthComponentEditor>(); }); }
  } restore;
  EXPECT_THROW(
      {
        try {
          Boot("desktop");
        } catch (const std::runtime_error& e) {
          EXPECT_NE(std::string(e.what()).find("Found 0 valid primary auth components"), std::string::npos);
          // Rethrown so that the outer check still sees the exception after its message has been
          // looked at.
          throw;
        }
      },
      std::runtime_error);
}

struct LoginCase {
  const char* name;
  int loginCode;  // 0: success
  std::optional<AuthenticateErrorType> error;
  // Compared as a whole, so both the order and the absence of further events count.
  Strings events;
  bool primaryAccountExists;
};

class PrimaryLoginTest : public OnlineTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(PrimaryLoginTest, OutcomeEventsAndLogs) {
  const auto& c = GetParam();
  Boot();
  // A code of 0 is scripted like the others and makes the call succeed.
  client->Script("LoginWithCustomID", {c.loginCode});
  Outcome outcome;
  Controller::AuthenticatePrimary(Completes(outcome), Fails(outcome), false);
  // The process counts as running from the call itself, before an answer has come.
  EXPECT_TRUE(Controller::IsAuthenticating());
  Settle();

  EXPECT_EQ(outcome.completes + outcome.fails, 1);
  EXPECT_EQ(outcome.error, c.error);
  EXPECT_EQ(events, c.events);
  EXPECT_FALSE(Controller::IsAuthenticating());
  EXPECT_EQ(Controller::PrimaryAccountExists(), c.primaryAccountExists);
  EXPECT_EQ(client->sent.at(0).flag, false) << "a primary sign-in must not create an account";
  EXPECT_TRUE(world.LogContains("Start authenticating component: AuthComponentEditor"));
  if (c.loginCode == 0) {
    EXPECT_TRUE(Controller::IsAuthenticated());
    EXPECT_EQ(Controller::PlayerId(), "PLAYER1");
    EXPECT_TRUE(Controller::PrimaryAccountIsActive());
    EXPECT_TRUE(world.LogContains("Successfully authenticated auth component AuthComponentEditor"));
  } else {
    EXPECT_FALSE(Controller::IsAuthenticated());
    EXPECT_EQ(Controller::PlayerId(), std::nullopt);
    EXPECT_TRUE(world.LogContains("Failed to authenticate auth component AuthComponentEditor. Error: scripted error " +
                                  std::to_string(c.loginCode)));
  }
}

// The order depends on the outcome: a successful process ends before the caller hears of it, a
// failed login tells the caller first. After that 1001 raises NotFound, which offers listeners the
// missing account, while 2 and 1118 both raise Unhandled although their error types differ.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrimaryLoginTest,
    ::testing::Values(
        LoginCase{"Success",
                  0,
                  std::nullopt,
                  {"Started", "StateUpdated", "Ended", "caller:complete", "PrimaryComplete",
                   "Complete:AuthComponentEditor", "Refreshed:SaveDataResources={\"gold\":5}"},
                  true},
        LoginCase{"NoAccount",
                  1001,
                  AuthenticateErrorType::AccountDoesntExist,
                  {"Started", "caller:fail", "Ended", "NotFound:AuthComponentEditor"},
                  false},
        LoginCase{"NoConnection", 2, AuthenticateErrorType::Connectivity, {"Started", "caller:fail", "Ended", "Unhandled"},
                  false},
        LoginCase{"Claimed", 1118, AuthenticateErrorType::AccountResolveIssue,
                  {"Started", "caller:fail", "Ended", "Unhandled"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AuthenticationControllerTest, FailedRefreshAfterLoginFailsTheProcessOnce) {
  Boot();
  // The login itself succeeds here and the refresh after it gets the failing code.
  client->Script("GetPlayerCombinedInfo", {2});
  Outcome outcome;
  Controller::AuthenticatePrimary(Completes(outcome), Fails(outcome), false);
  Settle();
  EXPECT_EQ(outcome.fails, 1);
  EXPECT_EQ(outcome.completes, 0);
  EXPECT_EQ(outcome.error, AuthenticateErrorType::Connectivity);
  // The caller is told last in this case, after the events, unlike a login that fails directly. No
  // StateUpdated appears, since the player does not count as signed in.
  EXPECT_EQ(events, (Strings{"Started", "Ended", "Unhandled", "caller:fail"}));
  // A login without its refresh is not enough to count as authenticated.
  EXPECT_FALSE(Controller::IsAuthenticated());
  EXPECT_FALSE(Controller::IsAuthenticating());
}

TEST_F(AuthenticationControllerTest, SecondProcessIsRefusedWhileOneRuns) {
  Boot();
  Outcome first, second, link;
  Controller::AuthenticatePrimary(Completes(first), Fails(first), false);
  Controller::AuthenticateComponent(1, true, Completes(second), Fails(second), false);
  // Checked before Settle: the refusal is given inside the call and does not wait for the backend.
  EXPECT_EQ(second.fails, 1);
  EXPECT_EQ(second.error, AuthenticateErrorType::UserCancelled);
  EXPECT_TRUE(world.LogContains("Can't run more than one authenticate process at a time. It'd be a bloody nightmare"));

  Controller::LinkAccount(1, false, Completes(link), Fails(link), false);
  EXPECT_EQ(link.error, AuthenticateErrorType::UserCancelled);
  EXPECT_TRUE(Controller::IsAuthenticating()) << "a refused link must not end the running process";

  Settle();
  EXPECT_EQ(first.completes, 1);
  EXPECT_EQ(second.completes + link.completes, 0);
  // The requests are those of the first process; the two refused ones sent nothing.
  EXPECT_EQ(client->Calls(), (Strings{"LoginWithCustomID", "GetPlayerCombinedInfo"}));
  EXPECT_FALSE(Controller::IsAuthenticating());
}

TEST_F(AuthenticationControllerTest, AuthenticationWhileALinkRunsLeavesTheLinkAlone) {
  Boot();
  // Leaves neither requests nor events behind, as the exact lists in the tests below show, so they
  // cover what happens after the sign-in.
  SignInPrimary();
  Outcome link, refused;
  Controller::LinkAccount(1, false, Completes(link), Fails(link), false);
  world.StepFrame();  // Facebook sign-in answers; the link request is in flight
  ASSERT_TRUE(Controller::IsAuthenticating());
  Controller::AuthenticatePrimary(Completes(refused), Fails(refused), false);
  EXPECT_EQ(refused.error, AuthenticateErrorType::UserCancelled);
  // The link must still complete, which shows that the refusal did not reset the state of the
  // running process.
  Settle();
  EXPECT_EQ(link.completes, 1);
  EXPECT_TRUE(world.LogContains("Successfully linked auth component AuthComponentFacebook"));
  EXPECT_FALSE(Controller::IsAuthenticating());
}

TEST_F(AuthenticationControllerTest, RecoveryLoginToAnExistingAccountNeedsNoRefresh) {
  Boot();
  SignInPrimary();
  Outcome outcome;
  Controller::AuthenticateComponent(1, false, Completes(outcome), Fails(outcome), false);
  Settle();
  EXPECT_EQ(outcome.completes, 1);
  // The Facebook identity leads to an account other than the device's, so the primary account is
  // no longer the active one.
  EXPECT_FALSE(Controller::PrimaryAccountIsActive());
  // Compare the test below: without a device account to move, the login stands alone and no
  // refresh follows.
  EXPECT_EQ(client->Calls(), Strings{"LoginWithFacebook"});
  EXPECT_EQ(events, (Strings{"Started", "Ended", "caller:complete"}));
  EXPECT_TRUE(Component(1).IsAuthenticated());
}

TEST_F(AuthenticationControllerTest, RecoveryLoginWithoutADeviceAccountMovesTheDeviceIntoIt) {
  Boot();
  // The user data of the account that Facebook opens, set so that the migration event can be
  // recognised by its content.
  client->payload.UserData = platform::playfab::UserDataMap{{"SaveDataStats", {"{\"x\":1}", "", ""}}};
  Outcome outcome;
  Controller::AuthenticateComponent(1, true, Completes(outcome), Fails(outcome), false);
  Settle();
  EXPECT_EQ(outcome.completes, 1);
  // Nobody has signed in with the device, so after the Facebook login the controller links the
  // device identity to that account and then asks for the player info twice.
  EXPECT_EQ(client->Calls(),
            (Strings{"LoginWithFacebook", "LinkCustomID", "GetPlayerCombinedInfo", "GetPlayerCombinedInfo"}));
  EXPECT_TRUE(client->sent.at(1).flag) << "the device identity is linked by force";
  EXPECT_NE(std::find(events.begin(), events.end(), "Migrated:SaveDataStats={\"x\":1}"), events.end());
  EXPECT_TRUE(Controller::PrimaryAccountIsActive());
  EXPECT_TRUE(Controller::IsAuthenticated());
  EXPECT_FALSE(Controller::IsAuthenticating());
  // The login and the link inside it form one process, so Ended must not be raised for each of
  // them.
  EXPECT_EQ(std::count(events.begin(), events.end(), "Ended"), 1);
}

TEST_F(AuthenticationControllerTest, RecoveryIdentityWithoutAccountIsLinkedToTheSignedInOne) {
  Boot();
  SignInPrimary();
  // The login finds no account for the Facebook identity, and with the device already signed in
  // the controller links that identity to the current account instead.
  client->Script("LoginWithFacebook", {1001});
  Outcome outcome;
  Controller::AuthenticateComponent(1, false, Completes(outcome), Fails(outcome), false);
  Settle();
  EXPECT_EQ(outcome.completes, 1);
  EXPECT_EQ(client->Calls(),
            (Strings{"LoginWithFacebook", "LinkFacebookAccount", "GetPlayerCombinedInfo", "GetPlayerCombinedInfo"}));
  // Linked without force, so an identity that belongs to another account would not be pulled over.
  EXPECT_FALSE(client->sent.at(1).flag);
  // The player stays in the same account, so there is no data to migrate, in contrast to the test
  // above.
  EXPECT_EQ(std::count(events.begin(), events.end(), "Migrated:SaveDataResources={\"gold\":5}"), 0);
}

TEST_F(AuthenticationControllerTest, LinkingThePrimaryWithoutForceIsRefused) {
  Boot();
  Outcome outcome;
  Controller::LinkAccount(0, false, Completes(outcome), Fails(outcome), false);
  // Looked at before Settle, since the refusal comes from the controller itself and not from the
  // service.
  EXPECT_EQ(outcome.error, AuthenticateErrorType::UserCancelled);
  EXPECT_TRUE(world.LogContains("Start linking  auth component: AuthComponentEditor"));
  EXPECT_TRUE(world.LogContains("If you want to link Primary to current account, use forceLink. There shouldn't be a "
                                "scenario where you would want to link primary but not force it"));
  EXPECT_TRUE(world.LogContains("Failed to link auth component AuthComponentEditor. Error: "));
  Settle();
  EXPECT_TRUE(client->sent.empty());
  // No Started or Ended surrounds the failure, because the process was not opened.
  EXPECT_EQ(events, Strings{"caller:fail"});
  EXPECT_FALSE(Controller::IsAuthenticating());
}

TEST_F(AuthenticationControllerTest, LinkingARecoveryIdentityNeedsTheDeviceAccount) {
  Boot();
  Outcome outcome;
  // Without SignInPrimary there is no account to attach the Facebook identity to, so the link is
  // refused as UserCancelled and nothing goes out.
  Controller::LinkAccount(1, false, Completes(outcome), Fails(outcome), false);
  Settle();
  EXPECT_EQ(outcome.error, AuthenticateErrorType::UserCancelled);
  EXPECT_TRUE(client->sent.empty());
}

struct LinkFailureCase {
  const char* name;
  int code;
  AuthenticateErrorType error;
  std::string event;
};

class LinkFailureTest : public OnlineTest, public ::testing::WithParamInterface<LinkFailureCase> {};

TEST_P(LinkFailureTest, ReportsToTheCallerThenRaisesTheRightEvent) {
  const auto& c = GetParam();
  Boot();
  SignInPrimary();
  client->Script("LinkFacebookAccount", {c.code});
  Outcome outcome;
  Controller::LinkAccount(1, false, Completes(outcome), Fails(outcome), false);
  Settle();
  EXPECT_EQ(outcome.fails, 1);
  EXPECT_EQ(outcome.error, c.error);
  // A failed link tells the caller first and then raises one event that depends on the code. Ended
  // does not appear here, so a listener cannot wait for it after a link, though IsAuthenticating
  // is false again.
  EXPECT_EQ(events, (Strings{"Started", "caller:fail", c.event}));
  EXPECT_FALSE(Controller::IsAuthenticating());
  EXPECT_TRUE(world.LogContains("Failed to link auth component AuthComponentFacebook. Error: scripted error " +
                                std::to_string(c.code)));
}

// Both 1012 and 1118 mean that the identity already belongs to an account, and they raise Multiple
// with the primary and the refused component, so that a choice between accounts can be offered.
// Code 2 is a connection failure and raises Unhandled.
INSTANTIATE_TEST_SUITE_P(
    Codes, LinkFailureTest,
    ::testing::Values(
        LinkFailureCase{"Claimed1012", 1012, AuthenticateErrorType::AccountResolveIssue,
                        "Multiple:AuthComponentEditor/AuthComponentFacebook"},
        LinkFailureCase{"Claimed1118", 1118, AuthenticateErrorType::AccountResolveIssue,
                        "Multiple:AuthComponentEditor/AuthComponentFacebook"},
        LinkFailureCase{"NoConnection", 2, AuthenticateErrorType::Connectivity, "Unhandled"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AuthenticationControllerTest, ForcedPrimaryLinkMigratesToTheOtherAccount) {
  Boot();
  SignInPrimary();
  // Replaced after the sign-in, so the refresh following the link returns this data as that of the
  // other account. The events list it as name=value with no separator, hence "A=1B=2".
  client->payload.UserData = platform::playfab::UserDataMap{{"A", {"1", "", ""}}, {"B", {"2", "", ""}}};
  Outcome outcome;
  // Index 0 with force is the accepted way to link the primary; the same call without force is
  // refused above.
  Controller::LinkAccount(0, true, Completes(outcome), Fails(outcome), false);
  Settle();
  EXPECT_EQ(outcome.completes, 1);
  // The refresh hands over its user data last, after the link has finished with it.
  EXPECT_EQ(events, (Strings{"Started", "StateUpdated", "Complete:AuthComponentEditor", "caller:complete",
                             "PrimaryComplete", "Migrated:A=1B=2", "Refreshed:A=1B=2"}));
  EXPECT_TRUE(world.LogContains("Successfully linked auth component AuthComponentEditor"));
}

TEST_F(AuthenticationControllerTest, SceneChangeDropsTheCallersCallbacksButNotTheProcess) {
  Boot();
  world.RegisterScene(0, "Field", [](engine::Scene&) {});
  Outcome dropped, kept;
  // The last argument ties the callbacks to the current scene. The scene changes before the
  // answers arrive, so neither callback runs, while the controller's own steps carry on and sign
  // the player in.
  Controller::AuthenticatePrimary(Completes(dropped), Fails(dropped), true);
  world.LoadScene(0);
  Settle();
  EXPECT_EQ(dropped.completes + dropped.fails, 0);
  EXPECT_TRUE(Controller::IsAuthenticated());
  EXPECT_FALSE(Controller::IsAuthenticating());

  // With false as the last argument the callback outlives the scene load. A null component and no
  // request parameters are accepted too.
  Controller::GetPlayerAccountInfo(nullptr, std::nullopt, [&](const auto&) { ++kept.completes; }, Fails(kept), false);
  world.LoadScene(0);
  Settle();
  EXPECT_EQ(kept.completes, 1);
}

TEST_F(AuthenticationControllerTest, LoadingScreenFollowsTheProcessOnceEnabled) {
  Boot();
  Strings shown;
  LoadingScreenHook::SetDisplay([&](bool show) { shown.push_back(show ? "show" : "hide"); });
  Outcome quiet, loud;
  Controller::AuthenticatePrimary(Completes(quiet), Fails(quiet), false);
  Settle();
  // The loading UI starts switched off, so a whole process passes without a call to the display.
  EXPECT_TRUE(shown.empty());

  Controller::AuthenticateComponent(1, false, Completes(loud), Fails(loud), false);
  // Enabling it in the middle of a process must show the screen at once, and not wait for the next
  // process to start.
  Controller::EnableLoadingUi(true);
  EXPECT_EQ(shown, Strings{"show"});
  Settle();
  EXPECT_EQ(shown, (Strings{"show", "hide"}));
  // Switching it off also reports a hide, so a screen left up would be taken down.
  Controller::EnableLoadingUi(false);
  EXPECT_EQ(shown.back(), "hide");
  EXPECT_FALSE(Controller::LoadingUiEnabled());
}

TEST_F(AuthenticationControllerTest, AccountInfoOfAnUnlinkedIdentitySignsThatIdentityInFirst) {
  Boot();
  SignInPrimary();
  // An optional, so that a callback that did not run can be told from an empty payload.
  std::optional<platform::playfab::GetPlayerCombinedInfoResultPayload> received;
  Outcome outcome;
  Controller::GetPlayerAccountInfo(&Component(1), Controller::DefaultGetAccountInfoRequestParams(),
                                   [&](const auto& payload) { received = payload; }, Fails(outcome), false);
  Settle();
  ASSERT_TRUE(received.has_value());
  // The Facebook component has no login yet, so the controller signs it in first and then asks for
  // the info. That makes its account the active one.
  EXPECT_EQ(client->Calls(), (Strings{"LoginWithFacebook", "GetPlayerCombinedInfo"}));
  EXPECT_TRUE(client->sent.at(1).flag) << "user data was asked for";
  EXPECT_FALSE(Controller::PrimaryAccountIsActive());

  client->sent.clear();
  // The primary already has a login, so a single request is enough. Passing no parameters leaves
  // the user data out, which clears the flag.
  Controller::GetPlayerAccountInfo(&Component(0), std::nullopt, [&](const auto& payload) { received = payload; },
                                   Fails(outcome), false);
  Settle();
  EXPECT_EQ(client->Calls(), Strings{"GetPlayerCombinedInfo"});
  EXPECT_FALSE(client->sent.at(0).flag);
  EXPECT_EQ(outcome.fails, 0);
}

TEST_F(AuthenticationControllerTest, NewLocalAccountIsCreatedAndItsFailureTakesNoArgument) {
  Boot();
  // One failing code: it hits the first creation, and the second one below succeeds.
  client->Script("LoginWithCustomID", {2});
  int fails = 0;
  Controller::CreateNewLocalAccount([] {}, [&] { ++fails; }, false);
  Settle();
  EXPECT_EQ(fails, 1);
  EXPECT_TRUE(client->sent.at(0).flag) << "CreateAccount";
  bool created = false;
  // The failed attempt must have closed its process, or this call would be refused.
  Controller::CreateNewLocalAccount([&] { created = true; }, [] {}, false);
  Settle();
  EXPECT_TRUE(created);
}

}  // namespace
