/*
 * Runs the start-up sign-in flow against a scripted backend and checks the requests it sends, its
 * timers and its state at the end. Start queues the scripted codes, initialises the flow and loads
 * the first scene; time then moves only when a test steps the world, which lets it look between a
 * request, a retry and a scene change. HeldAnswers widens the gap between request and answer where
 * stepping alone is not enough. The last group attaches the player-info panel to the same flow.
 */
#include "online/auth_flow_controller.h"

#include <gtest/gtest.h>

#include <utility>

#include "core/scene_loader.h"
#include "engine/ui/text.h"
#include "online/screens/authenticated_player_info_display.h"
#include "online/loading_screen_hook.h"
#include "online_test_fixture.h"
#include "support/forwarding_playfab_client.h"

namespace {

using namespace vorn::online_services;
using testing_support::OnlineTest;
using Strings = std::vector<std::string>;
using Script = std::vector<std::pair<std::string, std::vector<int>>>;

constexpr int kAccountNotFound = 1001;
constexpr int kServiceDown = 2;  // any code but the account ones counts as a connectivity failure

// Keeps the scripted client's answers back while `holding`, so a test can act between a request
// and its answer.
class HeldAnswers final : public testing_support::ForwardingPlayFabClient {
 public:
  using ForwardingPlayFabClient::ForwardingPlayFabClient;

  bool holding = false;
  std::size_t HeldCount() const { return held_.size(); }
  // Holding ends first and the list is moved out before the answers run, because an answer may
  // send a new request. That request's answer then passes straight through, and the loop does not
  // walk a list that is growing.
  void Release() {
    holding = false;
    auto held = std::move(held_);
    // A moved-from vector has an unspecified content, so it is cleared explicitly.
    held_.clear();
    for (auto& answer : held) answer();
  }

 private:
  // Requests still reach the wrapped client and are recorded at once; what waits here is the
  // callback with the answer.
  void Deliver(std::function<void()> answer) override {
    if (holding)
      held_.push_back(std::move(answer));
    else
      answer();
  }

  std::vector<std::function<void()>> held_;
};

// The start-up flow on a scripted backend, from the first scene of the run.
class AuthFlowTest : public OnlineTest {
 protected:
  // The codes must be queued and the flow initialised before LoadScene, which sets the flow going.
  // No request leaves until the world is stepped, so a test may still change launch settings or
  // the client after this call.
  void Start(const std::string& platformName, const Script& script = {}) {
    Boot(platformName);
    for (const auto& [call, codes] : script) client->Script(call, codes);
    vorn::SceneLoader::Initialize();
    AuthFlowController::Initialize();
    world.RegisterScene(0, "Field", [](engine::Scene&) {});
    world.RegisterScene(1, "Battle", [](engine::Scene&) {});
    world.LoadScene(0);
  }

  // "LoginWithCustomID+" for a login that may create the account, a forced link, or a
  // combined-info request that asks for the user data.
  Strings SentCalls() const {
    Strings calls;
    for (const auto& s : client->sent) calls.push_back(s.call + (s.flag ? "+" : ""));
    return calls;
  }

  // The timer object of that name: in the persistent scene when kept across scene changes.
  struct FoundTimer {
    bool exists = false;
    bool kept = false;
  };
  // Looks at root objects only, in the persistent scene first. Destroyed objects can still be
  // listed, hence the IsAlive test, and without an active scene the answer is "not found".
  FoundTimer Timer(const std::string& name) {
    auto& engine = world.engine();
    for (const auto& root : engine.persistentScene().rootObjects())
      if (root->IsAlive() && root->name() == name) return {true, true};
    if (auto* active = engine.activeScene())
      for (const auto& root : active->rootObjects())
        if (root->IsAlive() && root->name() == name) return {true, false};
    return {};
  }

  bool SignedInLogged() const { return world.LogContains("Signed in as player PLAYER1"); }
};

struct StartCase {
  const char* name;
  const char* platform;
  bool recoveryCancels;  // the player dismisses the platform's own sign-in
  // Codes are used up call by call for each request name; once they run out, calls succeed.
  Script script;
  // Simulated time, chosen to reach past the 15 second retry where one is expected or must be
  // shown not to happen.
  double seconds;
  Strings calls;
  bool signedIn;
};

class AuthFlowStartTest : public AuthFlowTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(AuthFlowStartTest, SignsInOrEndsAsExpected) {
  const auto& c = GetParam();
  Start(c.platform, c.script);
  // Clearing the users after Start is early enough, since the recovery sign-in comes after the
  // first login has failed.
  if (c.recoveryCancels) {
    platform::LaunchSettings::Current().facebookUser.clear();
    platform::LaunchSettings::Current().googleUser.clear();
  }
  world.Step(c.seconds);

  EXPECT_EQ(SentCalls(), c.calls);
  EXPECT_EQ(Controller::IsAuthenticated(), c.signedIn);
  EXPECT_EQ(SignedInLogged(), c.signedIn);
  EXPECT_FALSE(Controller::IsAuthenticating());
  // The loading UI is switched on at the end of the flow whether or not the player got signed in,
  // so it serves here as the mark of a finished flow.
  EXPECT_TRUE(Controller::LoadingUiEnabled()) << "the flow did not reach its end";
  EXPECT_FALSE(world.LogContains("Can't run more than one authenticate process at a time"));
  for (const auto& line : world.LogLines()) EXPECT_EQ(line.find("ticket"), std::string::npos) << line;
}

// With {1001, 2} and a dismissed recovery, the first login finds no account, the creation fails
// with 2, and after 15 seconds the creation is repeated, not the plain login. With {2, 1001} the
// retry finds no account and goes straight to creation, skipping recovery. 16 seconds cover one
// wait of 0.2 plus 15; the 40 seconds of the recovery failure would have shown two retries, and
// none may come.
INSTANTIATE_TEST_SUITE_P(
    Cases, AuthFlowStartTest,
    ::testing::Values(
        StartCase{"DeviceAccountExists", "desktop", false, {}, 1.0,
                  {"LoginWithCustomID", "GetPlayerCombinedInfo+"}, true},
        StartCase{"PhoneAccountExists", "android", false, {}, 1.0,
                  {"LoginWithAndroidDeviceID", "GetPlayerCombinedInfo+"}, true},
        StartCase{"RecoveryIdentitySignsInAndTakesTheDevice", "desktop", false,
                  {{"LoginWithCustomID", {kAccountNotFound}}}, 1.0,
                  {"LoginWithCustomID", "LoginWithFacebook+", "LinkCustomID+", "GetPlayerCombinedInfo+",
                   "GetPlayerCombinedInfo+"},
                  true},
        StartCase{"GooglePlayGamesSignsInAndTakesThePhone", "android", false,
                  {{"LoginWithAndroidDeviceID", {kAccountNotFound}}}, 1.0,
                  {"LoginWithAndroidDeviceID", "LoginWithGoogleAccount+", "LinkAndroidDeviceID+",
                   "GetPlayerCombinedInfo+", "GetPlayerCombinedInfo+"},
                  true},
        StartCase{"RecoveryCancelledCreatesAnAccount", "android", true,
                  {{"LoginWithAndroidDeviceID", {kAccountNotFound}}}, 1.0,
                  {"LoginWithAndroidDeviceID", "LoginWithAndroidDeviceID+", "GetPlayerCombinedInfo+"}, true},
        StartCase{"RecoveryFailureEndsTheFlowWithoutRetry", "desktop", false,
                  {{"LoginWithCustomID", {kAccountNotFound}}, {"LoginWithFacebook", {kServiceDown}}}, 40.0,
                  {"LoginWithCustomID", "LoginWithFacebook+"}, false},
        StartCase{"ConnectivityFailureRetriesAfter15Seconds", "desktop", false,
                  {{"LoginWithCustomID", {kServiceDown}}}, 16.0,
                  {"LoginWithCustomID", "LoginWithCustomID", "GetPlayerCombinedInfo+"}, true},
        StartCase{"RetryFindingNoAccountCreatesOneWithoutRecovery", "desktop", false,
                  {{"LoginWithCustomID", {kServiceDown, kAccountNotFound}}}, 16.0,
                  {"LoginWithCustomID", "LoginWithCustomID", "LoginWithCustomID+", "GetPlayerCombinedInfo+"}, true},
        StartCase{"CreateAccountFailureRetriesTheCreation", "desktop", true,
                  {{"LoginWithCustomID", {kAccountNotFound, kServiceDown}}}, 16.0,
                  {"LoginWithCustomID", "LoginWithCustomID+", "LoginWithCustomID+", "GetPlayerCombinedInfo+"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AuthFlowTest, WaitsFor0Point2SecondsAndRunsTheFirstPassWithoutTheLoadingScreen) {
  Strings shown;
  LoadingScreenHook::SetDisplay([&](bool show) { shown.push_back(show ? "show" : "hide"); });
  Start("desktop");
  // 0.15 seconds is still inside the 0.2 second delay, so nothing may have been sent.
  world.Step(0.15);
  EXPECT_TRUE(client->sent.empty());
  world.Step(1.0);
  EXPECT_EQ(SentCalls(), (Strings{"LoginWithCustomID", "GetPlayerCombinedInfo+"}));
  // No "show" may appear in the first pass, although the login and the refresh both ran in it.
  EXPECT_EQ(shown, (Strings{"hide"}));
  EXPECT_TRUE(Controller::LoadingUiEnabled());
}

TEST_F(AuthFlowTest, ConnectivityRetryWaits15SecondsOnATimerKeptAcrossScenes) {
  // Three failing codes are needed, because the third request would otherwise succeed and end the
  // retries.
  Start("desktop", {{"LoginWithCustomID", {kServiceDown, kServiceDown, kServiceDown}}});
  world.Step(0.5);
  ASSERT_EQ(client->sent.size(), 1u);
  const auto timer = Timer(AuthFlowController::kRetryTimerName);
  EXPECT_TRUE(timer.exists);
  EXPECT_TRUE(timer.kept);
  EXPECT_FALSE(Controller::LoadingUiEnabled());

  // The first request leaves at about 0.2 seconds, so its retry is due near 15.2. The clock stands
  // at 15.0 after this step, at 15.5 after the next and at 30.5 after the last, which gives one,
  // two and three requests.
  world.Step(14.5);
  EXPECT_EQ(client->sent.size(), 1u);
  world.Step(0.5);
  EXPECT_EQ(client->sent.size(), 2u);
  world.Step(15.0);
  EXPECT_EQ(client->sent.size(), 3u) << "the flow retries for as long as the service is away";
  EXPECT_FALSE(Controller::IsAuthenticated());
}

TEST_F(AuthFlowTest, CreateAccountRetryTimerIsDroppedWithItsScene) {
  Start("desktop", {{"LoginWithCustomID", {kAccountNotFound, kServiceDown}}});
  // With the recovery sign-in cancelled, the flow moves on to creating an account, and the second
  // scripted code makes that fail.
  platform::LaunchSettings::Current().facebookUser.clear();
  world.Step(1.0);
  ASSERT_EQ(SentCalls(), (Strings{"LoginWithCustomID", "LoginWithCustomID+"}));
  const auto timer = Timer(AuthFlowController::kRetryTimerName);
  EXPECT_TRUE(timer.exists);
  // Unlike the connectivity retry, this timer belongs to the active scene, so loading another
  // scene removes it and the creation is not tried again.
  EXPECT_FALSE(timer.kept);

  world.LoadScene(1);
  // Twice the retry delay, so a surviving timer would have sent a third request.
  world.Step(30.0);
  EXPECT_EQ(client->sent.size(), 2u);
  EXPECT_FALSE(Controller::IsAuthenticated());
}

TEST_F(AuthFlowTest, SceneChangeWhileWaitingForTheServiceEndsTheFlow) {
  Start("desktop", {{"LoginWithCustomID", {kServiceDown}}});
  auto held = std::make_shared<HeldAnswers>(client);
  // The client is swapped during the initial delay, before the first request. The wrapper passes
  // calls on, so client->sent keeps counting.
  vorn::online_services::PlayFabService::SetClient(held);
  held->holding = true;
  world.Step(0.5);
  ASSERT_EQ(held->HeldCount(), 1u);
  // The scene goes while the failed login is still unanswered. The answer then has no flow to
  // return to, so no retry timer is made and the loading UI stays off.
  world.LoadScene(1);
  held->Release();
  world.Step(40.0);

  EXPECT_EQ(client->sent.size(), 1u);
  EXPECT_FALSE(Timer(AuthFlowController::kRetryTimerName).exists);
  EXPECT_FALSE(Controller::LoadingUiEnabled());
  EXPECT_FALSE(Controller::IsAuthenticating());
}

TEST_F(AuthFlowTest, SceneChangeDuringASuccessfulSignInLeavesTheLoadingScreenOff) {
  Start("desktop");
  auto held = std::make_shared<HeldAnswers>(client);
  vorn::online_services::PlayFabService::SetClient(held);
  held->holding = true;
  world.Step(0.5);
  ASSERT_EQ(held->HeldCount(), 1u);
  world.LoadScene(1);
  // Release also ends the holding, so the requests that follow the login are answered normally and
  // the process can finish.
  held->Release();
  world.Step(2.0);

  EXPECT_TRUE(Controller::IsAuthenticated()) << "the process itself runs to its end";
  EXPECT_FALSE(Controller::LoadingUiEnabled());
  // The log line comes from the flow, which ended with its scene, and not from the process, which
  // did sign the player in.
  EXPECT_FALSE(SignedInLogged());
}

TEST_F(AuthFlowTest, ReauthorisationRequestSignsInAgainWithoutRecovery) {
  // The flow ended unsigned: no account for the device, and the recovery sign-in failed.
  Start("desktop", {{"LoginWithCustomID", {kAccountNotFound, kAccountNotFound}}, {"LoginWithFacebook", {kServiceDown}}});
  world.Step(1.0);
  ASSERT_EQ(SentCalls(), (Strings{"LoginWithCustomID", "LoginWithFacebook+"}));
  ASSERT_FALSE(Controller::IsAuthenticated());
  // Emptied so that the next comparison covers just the requests of the reauthorisation.
  client->sent.clear();

  auto& primary = *Controller::PrimaryAuthComponent();
  primary.RequestReauthoriseAction.Invoke(primary);
  world.Step(1.0);
  // The second scripted 1001 answers the plain login. The flow then creates the account at once,
  // with no Facebook request in between as there was in the first pass.
  EXPECT_EQ(SentCalls(), (Strings{"LoginWithCustomID", "LoginWithCustomID+", "GetPlayerCombinedInfo+"}));
  EXPECT_TRUE(Controller::IsAuthenticated());
  EXPECT_TRUE(SignedInLogged());
}

TEST_F(AuthFlowTest, ReauthorisationWaits10SecondsWhileAProcessRuns) {
  Start("desktop");
  world.Step(1.0);
  ASSERT_TRUE(Controller::IsAuthenticated());
  client->sent.clear();

  // The null callbacks are accepted. No frame has run since, so the process is still open when the
  // request below arrives.
  Controller::AuthenticateComponent(1, false, nullptr, nullptr, false);  // Facebook, still waiting
  ASSERT_TRUE(Controller::IsAuthenticating());
  auto& primary = *Controller::PrimaryAuthComponent();
  primary.RequestReauthoriseAction.Invoke(primary);
  const auto timer = Timer(AuthFlowController::kReauthoriseWaitTimerName);
  EXPECT_TRUE(timer.exists);
  EXPECT_TRUE(timer.kept);

  // The Facebook login has been sent and has had time to finish, yet the reauthorisation does not
  // start early: it waits for its timer. The next step takes the clock from 9.5 to 10.5 seconds,
  // past the 10.
  world.Step(9.5);
  EXPECT_EQ(SentCalls(), (Strings{"LoginWithFacebook"}));
  world.Step(1.0);
  EXPECT_EQ(SentCalls(), (Strings{"LoginWithFacebook", "LoginWithCustomID", "GetPlayerCombinedInfo+"}));
  // Starting at once would have been refused with this message, which is why the flow waits
  // instead.
  EXPECT_FALSE(world.LogContains("Can't run more than one authenticate process at a time"));
}

// The player-info panel follows the sign-in of the flow.
class PlayerInfoDisplayTest : public AuthFlowTest {
 protected:
  AuthenticatedPlayerInfoDisplay& MakeDisplay() {
    // The panel is created inactive and switched on last, so the display has its references set by
    // the time it becomes active.
    auto* panel = engine::CreateGameObject("PlayerInfo", nullptr, false);
    signedOut = engine::CreateGameObject("SignedOut", panel);
    signedIn = engine::CreateGameObject("SignedIn", panel);
    auto& label = engine::CreateGameObject("PlayerId", signedIn.get())->AddComponent<engine::ui::Text>();
    auto& display = panel->AddComponent<AuthenticatedPlayerInfoDisplay>();
    display.objectNotAuthenticated = signedOut;
    display.objectAuthenticated = signedIn;
    display.textPlayerId = &label;
    text = &label;
    panel->SetActive(true);
    return display;
  }

  // These references turn false when their object is destroyed, which the last test relies on.
  engine::Ref<engine::GameObject> signedOut;
  engine::Ref<engine::GameObject> signedIn;
  engine::Ref<engine::ui::Text> text;
};

TEST_F(PlayerInfoDisplayTest, ShowsThePlayerIdOnceTheFlowHasSignedIn) {
  Start("desktop");
  client->payload.AccountInfo->PlayFabId = "PLAYER1";
  auto& display = MakeDisplay();
  EXPECT_TRUE(display.HasInitialized());
  EXPECT_TRUE(signedOut->activeSelf());
  EXPECT_FALSE(signedIn->activeSelf());

  world.Step(1.0);
  EXPECT_FALSE(signedOut->activeSelf());
  EXPECT_TRUE(signedIn->activeSelf());
  EXPECT_EQ(text->text, "PLAYER1");
}

TEST_F(PlayerInfoDisplayTest, CreatedAfterTheSignInShowsTheIdAtOnce) {
  Start("desktop");
  world.Step(1.0);
  ASSERT_TRUE(Controller::IsAuthenticated());
  // The sign-in is over by now and no further event is due, so the display has to read the current
  // state when it starts.
  MakeDisplay();
  EXPECT_FALSE(signedOut->activeSelf());
  EXPECT_EQ(text->text, "PLAYER1");
}

TEST_F(PlayerInfoDisplayTest, DestroyedDisplayNoLongerListens) {
  Start("desktop");
  auto& display = MakeDisplay();
  engine::Destroy(&display.gameObject());
  // A frame is stepped so that the destruction has taken place before the sign-in completes.
  world.StepFrame();
  world.Step(1.0);  // the sign-in completes with the panel gone
  EXPECT_TRUE(Controller::IsAuthenticated());
  // Destroying the panel took its children with it.
  EXPECT_FALSE(signedIn);
}

}  // namespace
