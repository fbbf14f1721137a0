/*
 * Runs the static authentication controller against scripted answers and keeps a single ordered
 * list of what happens. Boot prepares a client with one account, installs it in the service,
 * starts the controller and subscribes to its events through Record. A test then starts a request
 * and calls Settle to let the answers come in. Controller events and the caller's own callbacks go
 * to the same list, so a test can check their order relative to each other.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/authentication_controller.h"
#include "online/playfab_service.h"
#include "platform/launch_settings.h"
#include "scripted_playfab_client.h"
#include "support/test_world.h"

namespace testing_support {

// A started controller on a scripted backend, with every event it raises written down in order.
class OnlineTest : public ::testing::Test {
 protected:
  using Controller = vorn::online_services::AuthenticationController;
  using ErrorType = vorn::online_services::AuthenticateErrorType;

  // Counters instead of flags, so a callback that runs twice, or a request that both completes and
  // fails, can be seen.
  struct Outcome {
    int completes = 0;
    int fails = 0;
    std::optional<ErrorType> error;
  };

  void Boot(const std::string& platformName = "desktop") {
    auto& launch = platform::LaunchSettings::Current();
    launch.platform = platformName;
    launch.facebookUser = "alice";
    launch.googleUser = "gina";
    client = std::make_shared<ScriptedPlayFabClient>();
    client->payload.AccountInfo = platform::playfab::UserAccountInfo{};
    client->payload.AccountInfo->PlayFabId = "PLAYER1";
    client->payload.AccountInfo->CustomIdInfo = platform::playfab::UserCustomIdInfo{"custom"};
    client->payload.AccountInfo->AndroidDeviceInfo = platform::playfab::UserAndroidDeviceInfo{"device"};
    client->payload.UserData = platform::playfab::UserDataMap{{"SaveDataResources", {"{\"gold\":5}", "", "Private"}}};
    // The scripted client goes in before Initialize, so the controller never starts on another
    // one.
    vorn::online_services::PlayFabService::SetClient(client);
    Controller::Initialize();
    Record();
  }

  void Record() {
    // The text is copied into the returned handler, which outlives this call.
    auto note = [this](std::string text) { return [this, text] { events.push_back(text); }; };
    // Entries are joined without a separator, and a missing value is written as null. The payload
    // from Boot gives SaveDataResources={"gold":5}, so a refresh is noted as Refreshed: followed
    // by that text.
    auto keys = [](const vorn::online_services::RemoteUserSerializedData& data) {
      std::string out;
      for (const auto& [key, value] : data.DataEntries) out += key + "=" + value.value_or("null");
      return out;
    };
    subscriptions.push_back(Controller::StartedAuthenticateProcessAction.Connect(note("Started")));
    subscriptions.push_back(Controller::EndedAuthenticateProcessAction.Connect(note("Ended")));
    subscriptions.push_back(Controller::AuthenticateUnhandledErrorAction.Connect(note("Unhandled")));
    subscriptions.push_back(Controller::AccountStateUpdatedAction.Connect(note("StateUpdated")));
    subscriptions.push_back(Controller::PrimaryAuthenticationCompleteAction.Connect(note("PrimaryComplete")));
    subscriptions.push_back(Controller::AccountNotFoundAction.Connect(
        [this](vorn::online_services::AuthComponent& c) { events.push_back(std::string("NotFound:") + c.ClassName()); }));
    subscriptions.push_back(Controller::AuthenticationCompleteAction.Connect(
        [this](vorn::online_services::AuthComponent& c) { events.push_back(std::string("Complete:") + c.ClassName()); }));
    subscriptions.push_back(Controller::MultipleAccountsDetectedAction.Connect(
        [this](const vorn::online_services::AuthMultipleAccountsInfo& info) {
          events.push_back(std::string("Multiple:") + info.PrimaryAuthComponent()->ClassName() + "/" +
                           info.RecoverableAuthComponent()->ClassName());
        }));
    subscriptions.push_back(Controller::RefreshedRemoteUserDataAction.Connect(
        [this, keys](const auto& data) { events.push_back("Refreshed:" + keys(data)); }));
    subscriptions.push_back(Controller::MigratedToNewAccountAction.Connect(
        [this, keys](const auto& data) { events.push_back("Migrated:" + keys(data)); }));
  }

  // The handler keeps a reference to the outcome, so the outcome has to stay in scope until the
  // answers have settled.
  Controller::OnComplete Completes(Outcome& outcome) {
    return [this, &outcome] {
      ++outcome.completes;
      events.push_back("caller:complete");
    };
  }
  Controller::OnFail Fails(Outcome& outcome) {
    return [this, &outcome](const vorn::online_services::AuthenticateError& e) {
      ++outcome.fails;
      outcome.error = e.Error;
      events.push_back("caller:fail");
    };
  }

  // Lets every scripted answer arrive.
  void Settle() { world.StepFrames(10); }

  // Signs the primary identity in and forgets what that took.
  void SignInPrimary() {
    Outcome outcome;
    Controller::AuthenticatePrimary(Completes(outcome), Fails(outcome), false);
    Settle();
    // A failed assertion leaves only this helper: the lists stay uncleared and the calling test
    // goes on.
    ASSERT_EQ(outcome.completes, 1);
    events.clear();
    client->sent.clear();
    world.ClearLog();
  }

  // The id must belong to a component of the booted platform, since the pointer is followed
  // without a check.
  vorn::online_services::AuthComponent& Component(int id) { return *Controller::GetAuthComponent(id); }

  TestWorld world;
  std::shared_ptr<ScriptedPlayFabClient> client;
  std::vector<std::string> events;
  // Declared last and so destroyed first, while the event list that the handlers write to still
  // exists.
  std::vector<engine::Subscription> subscriptions;
};

}  // namespace testing_support
