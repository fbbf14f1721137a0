/*
 * Runs sign-in, linking, migration and user-data flows through the static controller and a live
 * backend, so the checks rest on what the server really stored and answered. A test calls Boot to
 * set the launch settings and restart the controller, then starts requests through Run or Call,
 * which step the world until a callback arrives. The controller and the service are shared by the
 * whole process, while the backend and the world belong to the fixture. Calling Boot again within
 * a test therefore acts as an application restart with the server's accounts still in place.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "e2e/backend_fixture.h"
#include "online/auth_component_editor.h"
#include "online/authentication_controller.h"
#include "online/playfab_service.h"
#include "platform/device_info.h"
#include "platform/google_play_games_client.h"
#include "platform/http_client.h"
#include "platform/launch_settings.h"
#include "platform/playfab_client.h"
#include "platform/playfab_client_json.h"
#include "platform/main_thread_pump.h"
#include "support/test_world.h"

namespace {

using namespace vorn::online_services;
using namespace platform::playfab;
using Controller = AuthenticationController;
using testing_support::BackendFixture;
using testing_support::PumpUntil;

// The components and the controller against the real development backend on loopback.
class BackendTest : public ::testing::Test {
 protected:
  // Success is done with no error. Only the failure callback fills error, so a request that never
  // answered has done false and error empty.
  struct Outcome {
    bool done = false;
    std::optional<AuthenticateErrorType> error;
  };

  void SetUp() override {
    // Skipping here also skips the test body, so a machine that can't start the backend reports
    // skipped tests with the reason instead of failures.
    if (!backend.Started()) GTEST_SKIP() << backend.failure();
  }

  // The launch settings are filled in before Initialize so that the controller starts on the
  // wanted platform and address. A second call replaces both subscriptions but leaves
  // multipleAccounts and migratedData as they are, so those two gather over the whole test.
  void Boot(const std::string& platformName) {
    auto& launch = platform::LaunchSettings::Current();
    launch.platform = platformName;
    launch.backendUrl = backend.BaseUrl();
    launch.facebookUser = "alice";
    launch.googleUser = "gina";
    Controller::Reset();
    PlayFabService::Reset();
    Controller::Initialize();
    multiple = Controller::MultipleAccountsDetectedAction.Connect([this](const auto&) { ++multipleAccounts; });
    migrated = Controller::MigratedToNewAccountAction.Connect(
        [this](const RemoteUserSerializedData& data) { migratedData = data; });
  }

  Outcome Run(const std::function<void(Controller::OnComplete, Controller::OnFail)>& start) {
    // The callbacks share ownership of the outcome, so one that comes after this function has
    // returned still writes to live memory.
    auto outcome = std::make_shared<Outcome>();
    start([outcome] { outcome->done = true; },
          [outcome](const AuthenticateError& e) {
            outcome->done = true;
            outcome->error = e.Error;
          });
    // A callback alone isn't enough to go on: the controller must be idle too, or the next step
    // could start inside the running process. A timeout is recorded here because the returned
    // outcome would carry no error.
    EXPECT_TRUE(PumpUntil(world, [&] { return outcome->done && !Controller::IsAuthenticating(); }));
    world.StepFrames(5);  // a late second callback would show here
    return *outcome;
  }
  Outcome SignInPrimary() {
    return Run([](auto ok, auto fail) { Controller::AuthenticatePrimary(ok, fail, false); });
  }
  Outcome CreateAccount() {
    return Run([](auto ok, auto fail) {
      // This failure callback carries no error, so the wrapper supplies Connectivity. The value
      // returned by CreateAccount tells that creation failed, not why.
      Controller::CreateNewLocalAccount(ok, [fail] { fail({AuthenticateErrorType::Connectivity}); }, false);
    });
  }
  Outcome Link(int id, bool force) {
    return Run([id, force](auto ok, auto fail) { Controller::LinkAccount(id, force, ok, fail, false); });
  }
  Outcome SignIn(int id, bool create) {
    return Run([id, create](auto ok, auto fail) { Controller::AuthenticateComponent(id, create, ok, fail, false); });
  }
  const UserAccountInfo& Account() {
    // The empty stand-by account gives the function something to return by reference when the info
    // is missing. The failure is recorded, and the caller's own checks on the optional fields then
    // fail instead of reading through an empty optional.
    static const UserAccountInfo none;
    const auto& info = Controller::PrimaryAccountPlayerCombinedInfo();
    EXPECT_TRUE(info && info->AccountInfo) << "no primary account info";
    return info && info->AccountInfo ? *info->AccountInfo : none;
  }

  // Turns a callback request into a plain value: either callback fills the same variant, and the
  // caller asks which alternative it holds.
  template <class Result>
  std::variant<Result, PlayFabError> Call(
      const std::function<void(platform::PlayFabClientApi&, ResultCallback<Result>, ErrorCallback)>& call) {
    std::optional<std::variant<Result, PlayFabError>> outcome;
    call(
        PlayFabService::Client(), [&](const Result& r) { outcome = r; }, [&](const PlayFabError& e) { outcome = e; });
    EXPECT_TRUE(PumpUntil(world, [&] { return outcome.has_value(); }));
    // After a timeout the caller gets a default error, so a test that expects a Result fails there
    // as well.
    return outcome.value_or(PlayFabError{});
  }

  BackendFixture backend;
  testing_support::TestWorld world;
  engine::Subscription multiple, migrated;
  int multipleAccounts = 0;
  std::optional<RemoteUserSerializedData> migratedData;
};

TEST_F(BackendTest, FirstStartCreatesTheAccountAndLaterStartsFindIt) {
  Boot("desktop");
  // Signing in doesn't create anything by itself; an unknown device gets this error, and the
  // account appears only through the explicit call that follows.
  EXPECT_EQ(SignInPrimary().error, AuthenticateErrorType::AccountDoesntExist);
  EXPECT_FALSE(CreateAccount().error.has_value());
  ASSERT_TRUE(Controller::IsAuthenticated());
  const std::string player = *Controller::PlayerId();
  EXPECT_FALSE(player.empty());
  ASSERT_TRUE(Account().CustomIdInfo.has_value());
  EXPECT_EQ(Account().CustomIdInfo->CustomId, *Controller::DeviceId());
  EXPECT_FALSE(Account().FacebookInfo.has_value());

  Boot("desktop");  // a restart
  EXPECT_FALSE(SignInPrimary().error.has_value());
  // The same player comes back only if the device id outlived the restart and the backend found
  // the account stored under it.
  EXPECT_EQ(Controller::PlayerId(), player);
}

TEST_F(BackendTest, LinkedFacebookShowsInTheAccountAndMovesOnlyByForce) {
  Boot("desktop");
  ASSERT_FALSE(CreateAccount().error.has_value());
  const std::string first = *Controller::PlayerId();
  // Id 1 is the platform's social identity: Facebook on desktop here, Google in the android test
  // below.
  EXPECT_FALSE(Link(1, false).error.has_value());
  ASSERT_TRUE(Account().FacebookInfo.has_value());
  EXPECT_EQ(Account().FacebookInfo->FacebookId, "alice");
  EXPECT_TRUE(Controller::GetAuthComponent(1)->IsAuthenticated());

  // Another installation with its own account.
  AuthComponentEditor::SetSavedDeviceId("second-installation");
  Boot("desktop");
  ASSERT_FALSE(CreateAccount().error.has_value());
  const std::string second = *Controller::PlayerId();
  ASSERT_NE(second, first);
  // The launch settings still name alice, but the new account has no link to her yet.
  EXPECT_FALSE(Controller::GetAuthComponent(1)->IsAuthenticated());

  // Alice still belongs to the first account, so the unforced link is refused and the event fires.
  // The count of one also shows that the first, successful link raised none.
  EXPECT_EQ(Link(1, false).error, AuthenticateErrorType::AccountResolveIssue);
  EXPECT_EQ(multipleAccounts, 1);
  EXPECT_FALSE(Link(1, true).error.has_value());
  EXPECT_EQ(Account().FacebookInfo->FacebookId, "alice");

  // Facebook now signs in to the second account.
  EXPECT_FALSE(SignIn(1, false).error.has_value());
  EXPECT_EQ(Controller::GetAuthComponent(1)->LoginResult()->PlayFabId, second);
  // The login reaches the second account, yet it went through component 1 without the create flag,
  // and the controller then doesn't count the primary account as active.
  EXPECT_FALSE(Controller::PrimaryAccountIsActive());
}

TEST_F(BackendTest, NewPhoneRecoversTheGoogleAccountAndItsData) {
  Boot("android");
  ASSERT_FALSE(CreateAccount().error.has_value());
  const std::string player = *Controller::PlayerId();
  ASSERT_FALSE(Link(1, false).error.has_value()) << ::testing::PrintToString(world.LogLines());
  ASSERT_TRUE(Account().GoogleInfo && Account().AndroidDeviceInfo);
  EXPECT_EQ(Account().GoogleInfo->GoogleId, "gina");
  EXPECT_FALSE(Account().AndroidDeviceInfo->AndroidDeviceId.empty());
  auto written = Call<UpdateUserDataResult>([](auto& c, auto ok, auto fail) {
    c.UpdateUserData({{{"SaveDataResources", "{\"gold\":12}"}}}, ok, fail);
  });
  ASSERT_TRUE(std::holds_alternative<UpdateUserDataResult>(written));

  // The same player on a new phone: another device id; Google Play Games is signed in already.
  { std::ofstream(world.dataDir() / platform::DeviceInfo::IdentifierFileName) << std::string(32, 'b') << "\n"; }
  // The new identifier has to be on disk before this reset, and the reset has to come before Boot,
  // for the sign-in below to use the new id.
  platform::DeviceInfo::Reset();
  Boot("android");
  EXPECT_EQ(SignInPrimary().error, AuthenticateErrorType::AccountDoesntExist);
  // Creation is allowed but not needed: Google already leads to the old account, so the player id
  // stays the same. The new device is linked to it and the stored data arrives through the
  // migration event.
  ASSERT_FALSE(SignIn(1, true).error.has_value()) << ::testing::PrintToString(world.LogLines());
  EXPECT_EQ(Controller::PlayerId(), player);
  EXPECT_TRUE(Controller::PrimaryAccountIsActive());
  EXPECT_EQ(Account().AndroidDeviceInfo->AndroidDeviceId, std::string(32, 'b'));
  ASSERT_TRUE(migratedData.has_value());
  EXPECT_EQ(migratedData->DataEntries.at("SaveDataResources"), "{\"gold\":12}");
}

TEST_F(BackendTest, UserDataWritesDeletesAndTheTenKeyLimit) {
  Boot("desktop");
  ASSERT_FALSE(CreateAccount().error.has_value());
  // A key mapped to nullopt is deleted; a key that isn't mentioned keeps its value.
  auto update = [&](std::map<std::string, std::optional<std::string>> data) {
    return Call<UpdateUserDataResult>(
        [&](auto& c, auto ok, auto fail) { c.UpdateUserData(UpdateUserDataRequest{data}, ok, fail); });
  };
  // Passing nullopt asks for all keys. A failed request gives an empty map, so a comparison with
  // expected entries fails.
  auto read = [&](std::optional<std::vector<std::string>> keys) {
    auto outcome = Call<GetUserDataResult>(
        [&](auto& c, auto ok, auto fail) { c.GetUserData({*Controller::PlayerId(), keys}, ok, fail); });
    std::map<std::string, std::string> values;
    if (auto* result = std::get_if<GetUserDataResult>(&outcome))
      for (const auto& [key, record] : result->Data) values[key] = record.Value;
    return values;
  };

  ASSERT_TRUE(std::holds_alternative<UpdateUserDataResult>(update({{"a", "1"}, {"b", "2"}, {"c", "3"}})));
  ASSERT_TRUE(std::holds_alternative<UpdateUserDataResult>(update({{"b", std::nullopt}, {"c", "33"}})));
  EXPECT_EQ(read(std::nullopt), (std::map<std::string, std::string>{{"a", "1"}, {"c", "33"}}));
  EXPECT_EQ(read(std::vector<std::string>{"c"}), (std::map<std::string, std::string>{{"c", "33"}}));

  std::map<std::string, std::optional<std::string>> ten, eleven;
  // Values 0 to 9 put k0 to k9 in ten, and 10 puts k10 in eleven. After the insert below, eleven
  // holds 11 keys, one over the limit.
  for (int i = 0; i < 11; ++i) (i < 10 ? ten : eleven)["k" + std::to_string(i)] = "v";
  eleven.insert(ten.begin(), ten.end());
  auto refused = update(eleven);
  ASSERT_TRUE(std::holds_alternative<PlayFabError>(refused));
  EXPECT_NE(std::get<PlayFabError>(refused).Error, 0);
  EXPECT_EQ(read(std::nullopt).count("k0"), 0u) << "a refused write must write nothing";
  ASSERT_TRUE(std::holds_alternative<UpdateUserDataResult>(update(ten)));
  // The keys a and c are left from the earlier writes, and the ten new ones make 12.
  EXPECT_EQ(read(std::nullopt).size(), 12u);

  // The combined info of a refresh carries the same data to the save side.
  std::optional<RemoteUserSerializedData> refreshed;
  auto listen = Controller::RefreshedRemoteUserDataAction.Connect([&](const auto& data) { refreshed = data; });
  EXPECT_FALSE(SignInPrimary().error.has_value());
  ASSERT_TRUE(refreshed.has_value());
  EXPECT_EQ(refreshed->DataEntries.size(), 12u);
  EXPECT_EQ(refreshed->DataEntries.at("c"), "33");
}

TEST_F(BackendTest, ForgedTicketIsRefused) {
  // A bare HTTP client is used so that the test can choose the ticket header itself.
  platform::HttpClient http;
  platform::HttpRequest request;
  request.url = backend.BaseUrl() + "/Client/GetUserData";
  request.headers = {{"Content-Type", "application/json"}, {"X-Authorization", "forged-ticket"}};
  request.body = "{}";
  std::optional<platform::HttpResponse> answer;
  http.Send(request, [&](platform::HttpResponse r) { answer = std::move(r); });
  ASSERT_TRUE(PumpUntil(world, [&] { return answer.has_value(); }));
  ASSERT_TRUE(answer->answered);
  // With exceptions turned off, a body that isn't JSON gives a discarded value instead of
  // throwing, and the assertion below can print it.
  auto error = ReadError(nlohmann::json::parse(answer->body, nullptr, false), answer->status);
  ASSERT_TRUE(error.has_value()) << answer->body;
  EXPECT_EQ(error->Error, error_code::NotAuthenticated);
  EXPECT_EQ(error->HttpCode, 401);
}

}  // namespace
