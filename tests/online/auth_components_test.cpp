/*
 * Checks the four sign-in components one by one, below the controller that normally drives them.
 * Drive starts a login or link, lets the backend answer and turns the two callbacks into an
 * optional error code, which Authenticate and Link pass on. The scripted client records each
 * request in sent, where tests read the identity and the flag. Platform sign-ins for Facebook and
 * Google take their user from the launch settings, so clearing that user there plays a player who
 * cancels.
 */
#include <gtest/gtest.h>

#include "online/auth_component_device_android.h"
#include "online/auth_component_editor.h"
#include "online/auth_component_facebook.h"
#include "online/auth_component_google_play_games.h"
#include "online_test_fixture.h"
#include "platform/device_info.h"
#include "platform/facebook_client.h"
#include "platform/google_play_games_client.h"
#include "platform/preferences_store.h"

namespace {

using namespace vorn::online_services;
using platform::playfab::UserAccountInfo;
using testing_support::OnlineTest;

class AuthComponentsTest : public OnlineTest {
 protected:
  // Drives a component directly and returns the code it failed with, or nothing on success.
  using Start = std::function<void(AuthComponent::OnComplete, AuthComponent::OnFail)>;
  // Both callbacks write to locals of this method, so the answer has to arrive before Settle
  // returns.
  std::optional<int> Drive(const Start& start) {
    std::optional<int> failedWith;
    int outcomes = 0;
    start([&] { ++outcomes; },
          [&](const platform::playfab::PlayFabError& e) {
            ++outcomes;
            failedWith = e.Error;
          });
    Settle();
    // An empty result would also come back if neither callback ran, so the count proves that
    // exactly one of them did.
    EXPECT_EQ(outcomes, 1);
    return failedWith;
  }
  std::optional<int> Authenticate(AuthComponent& component, bool allowCreateAccount = false) {
    return Drive([&](auto ok, auto fail) { component.Authenticate(allowCreateAccount, ok, fail); });
  }
  std::optional<int> Link(AuthComponent& component, bool forceLink) {
    return Drive([&](auto ok, auto fail) { component.LinkAccount(forceLink, ok, fail); });
  }
};

TEST_F(AuthComponentsTest, EachComponentRecognisesOnlyItsOwnIdentity) {
  AuthComponentDeviceAndroid device;
  AuthComponentEditor editor;
  AuthComponentFacebook facebook;
  AuthComponentGooglePlayGames google;
  // The order here must match the order of the identities in only[], since the loop below compares
  // the two indexes.
  AuthComponent* all[] = {&device, &editor, &facebook, &google};

  UserAccountInfo none;
  UserAccountInfo emptyIds;
  emptyIds.AndroidDeviceInfo = platform::playfab::UserAndroidDeviceInfo{""};
  emptyIds.CustomIdInfo = platform::playfab::UserCustomIdInfo{""};
  emptyIds.FacebookInfo = platform::playfab::UserFacebookInfo{"", "Name Only"};
  emptyIds.GoogleInfo = platform::playfab::UserGoogleInfo{"", "", ""};
  for (AuthComponent* c : all) {
    EXPECT_FALSE(c->IsPlatformAuthenticated(std::nullopt)) << c->ClassName();
    EXPECT_FALSE(c->IsPlatformAuthenticated(none)) << c->ClassName();
    EXPECT_FALSE(c->IsPlatformAuthenticated(emptyIds)) << c->ClassName();
  }
  UserAccountInfo only[4];
  only[0].AndroidDeviceInfo = platform::playfab::UserAndroidDeviceInfo{"d"};
  only[1].CustomIdInfo = platform::playfab::UserCustomIdInfo{"c"};
  only[2].FacebookInfo = platform::playfab::UserFacebookInfo{"f", ""};
  only[3].GoogleInfo = platform::playfab::UserGoogleInfo{"g", "", ""};
  // Expects a 4 by 4 table that is true on the diagonal alone. For example only[2] carries just a
  // Facebook id, so component 2 must accept it and components 0, 1 and 3 must not.
  for (int identity = 0; identity < 4; ++identity)
    for (int component = 0; component < 4; ++component)
      EXPECT_EQ(all[component]->IsPlatformAuthenticated(only[identity]), identity == component)
          << all[component]->ClassName() << " on identity " << identity;

  EXPECT_EQ(facebook.Meta().Sprite, "sprite_auth_platform_fb");
  EXPECT_EQ(google.Meta().Sprite, "sprite_auth_platform_gpgs");
  EXPECT_EQ(editor.Meta().Sprite, "");
}

TEST_F(AuthComponentsTest, DeviceLoginSendsTheDeviceAndLogsItsFailure) {
  Boot("android");
  // On android the device component is the primary at index 0 and Google Play Games sits at index
  // 1; the default boot has the editor at 0 and Facebook at 1.
  auto& device = Component(0);
  // A scripted code serves one call. The first login answers 1001, and the second, with the script
  // used up, succeeds.
  client->Script("LoginWithAndroidDeviceID", {1001});
  EXPECT_EQ(Authenticate(device, true), 1001);
  EXPECT_EQ(client->sent.at(0).identity,
            platform::DeviceInfo::UniqueIdentifier() + "|" + platform::DeviceInfo::ModelName());
  // The flag means "may create an account" on a login and "force" on a link, as the check after
  // the link shows.
  EXPECT_TRUE(client->sent.at(0).flag);
  EXPECT_TRUE(world.LogContains("PlayFab auth with device ID failed: scripted error 1001"));
  EXPECT_FALSE(device.IsAuthenticated());
  EXPECT_EQ(Authenticate(device), std::nullopt);
  EXPECT_TRUE(device.IsAuthenticated());
  EXPECT_EQ(device.LoginResult()->PlayFabId, "PLAYER1");
  EXPECT_EQ(Link(device, true), std::nullopt);
  EXPECT_EQ(client->sent.back().call, "LinkAndroidDeviceID");
  EXPECT_TRUE(client->sent.back().flag);
}

TEST_F(AuthComponentsTest, EditorIdIsMadeOnceAndSurvivesARestart) {
  Boot();
  auto& editor = Component(0);
  const std::string id = *editor.PlatformUserId();
  const std::string device = platform::DeviceInfo::UniqueIdentifier();
  // The strict comparison matters: without at least one character after the device identifier, the
  // digit check below would pass on an id with no suffix.
  ASSERT_GT(id.size(), device.size());
  EXPECT_EQ(id.substr(0, device.size()), device);
  // Searching from the end of the device part and finding nothing means the rest is digits. With
  // device "abc" and id "abc123" the search starts at 3 and gives npos.
  EXPECT_EQ(id.find_first_not_of("0123456789", device.size()), std::string::npos);
  EXPECT_EQ(platform::PreferencesStore::Shared().Get(AuthComponentEditor::SaveKey), id);

  // Closing the store and resetting the device info imitates a restart, and the new component has
  // no id in memory, so it must arrive at the same one from what was saved.
  platform::PreferencesStore::CloseShared();
  platform::DeviceInfo::Reset();
  AuthComponentEditor restarted;
  EXPECT_EQ(restarted.PlatformUserId(), id);

  AuthComponentEditor::WipeDeviceId();
  EXPECT_EQ(AuthComponentEditor::SavedDeviceId(), "");
  EXPECT_FALSE(restarted.PlatformUserId()->empty());
}

TEST_F(AuthComponentsTest, EditorLoginSendsItsIdAndLogsTheErrorName) {
  Boot();
  auto& editor = Component(0);
  client->Script("LoginWithCustomID", {2});
  EXPECT_EQ(Authenticate(editor), 2);
  EXPECT_EQ(client->sent.at(0).identity, *editor.PlatformUserId());
  // The editor component logs the error's name, while the device component above logs its message.
  EXPECT_TRUE(world.LogContains("Failed to authenticate PlayFab Editor Anon: Scripted2"));
}

TEST_F(AuthComponentsTest, CancelledFacebookSignInFailsWithTheEmptyError) {
  Boot();
  platform::LaunchSettings::Current().facebookUser.clear();
  auto& facebook = Component(1);
  // 0 is the code of a failure that carries no service error. It is still a failure, unlike an
  // empty optional.
  EXPECT_EQ(Authenticate(facebook), 0);
  EXPECT_TRUE(world.LogContains("Facebook Login Request cancelled"));
  EXPECT_TRUE(world.LogContains("Authenticate Facebook account failed. Failed Facebook login"));
  EXPECT_EQ(Link(facebook, false), 0);
  EXPECT_TRUE(world.LogContains("Link Facebook account failed. Failed Facebook login"));
  // The platform sign-in comes before the PlayFab request, so a cancelled one leaves nothing sent
  // for the login or the link.
  EXPECT_TRUE(client->sent.empty());
  EXPECT_EQ(facebook.PlatformUserId(), std::nullopt);

  Outcome outcome;
  // The same cancellation through the controller shows how code 0 reaches callers, as
  // UserCancelled.
  Controller::AuthenticateComponent(1, true, Completes(outcome), Fails(outcome), false);
  Settle();
  EXPECT_EQ(outcome.error, AuthenticateErrorType::UserCancelled);
}

TEST_F(AuthComponentsTest, FacebookSignsInOnceAndSendsTheDevelopmentToken) {
  Boot();
  auto& facebook = Component(1);
  EXPECT_EQ(Authenticate(facebook, true), std::nullopt);
  EXPECT_EQ(platform::FacebookClient::Instance().lastPermissions(), std::vector<std::string>{"public_profile"});
  // The development token is the prefix "dev-fb:" followed by the user from the launch settings.
  EXPECT_EQ(client->sent.at(0).identity, "dev-fb:alice");
  EXPECT_EQ(facebook.PlatformUserId(), "alice");

  platform::LaunchSettings::Current().facebookUser.clear();  // a new sign-in would now be cancelled
  EXPECT_EQ(Link(facebook, true), std::nullopt);
  EXPECT_EQ(client->sent.at(1).call, "LinkFacebookAccount");
  EXPECT_EQ(client->sent.at(1).identity, "dev-fb:alice");
}

TEST_F(AuthComponentsTest, SignInPromptTakesThePlaceOfTheCommandLine) {
  Boot();
  platform::FacebookClient::Instance().signIn().SetPrompt([](auto answer) { answer(std::string("bob")); });
  EXPECT_EQ(Authenticate(Component(1)), std::nullopt);
  EXPECT_EQ(client->sent.at(0).identity, "dev-fb:bob");

  // Without the log-out the session of the first sign-in would be reused and the second prompt
  // would not be asked.
  platform::FacebookClient::Instance().LogOut();
  platform::FacebookClient::Instance().signIn().SetPrompt([](auto answer) { answer(std::string("no spaces")); });
  // Clearing the log makes sure that the message found below comes from the second sign-in.
  world.ClearLog();
  EXPECT_EQ(Authenticate(Component(1)), 0);
  // A rejected name logs an error rather than a cancellation, yet both end with code 0.
  EXPECT_TRUE(world.LogContains("Facebook Login Error: "));
}

TEST_F(AuthComponentsTest, GooglePlayGamesIsConfiguredOnceAndSendsItsServerAuthCode) {
  Boot("android");
  auto& google = Component(1);
  EXPECT_EQ(Authenticate(google, true), std::nullopt);
  // This local hides the fixture's client of the same name, so the scripted PlayFab client is
  // reached through this-> from here on.
  auto& client = platform::GooglePlayGamesClient::Instance();
  EXPECT_EQ(client.configureCount(), 1);
  EXPECT_EQ(client.configuration().scopes, std::vector<std::string>{"profile"});
  EXPECT_TRUE(client.configuration().requestServerAuthCode);
  EXPECT_FALSE(client.configuration().forceRefreshServerAuthCode);
  EXPECT_TRUE(client.configuration().requestIdToken);
  EXPECT_EQ(this->client->sent.at(0).identity, "dev-google:gina");
  EXPECT_EQ(this->client->sent.at(0).titleId, "TESTTITLE");
  EXPECT_EQ(google.PlatformUserId(), "gina");

  EXPECT_EQ(Link(google, false), std::nullopt);
  EXPECT_EQ(this->client->sent.at(1).identity, "dev-google:gina");
  EXPECT_EQ(Authenticate(google), std::nullopt);
  // Still 1 after a login, a link and another login: the platform client is configured on first
  // use and then left alone.
  EXPECT_EQ(client.configureCount(), 1);
}

TEST_F(AuthComponentsTest, GoogleSignedInBeforeTheComponentStillSendsACode) {
  Boot("android");
  auto& client = platform::GooglePlayGamesClient::Instance();
  client.Configure({{"profile"}, true, false, true});
  client.Activate();
  // The session is opened without the component, which later meets a signed-in client and must
  // still obtain a server auth code to send.
  client.Authenticate(platform::SignInInteractivity::NoPrompt, [](platform::SignInStatus) {});
  Settle();
  ASSERT_TRUE(client.IsAuthenticated());
  EXPECT_EQ(Authenticate(Component(1)), std::nullopt);
  EXPECT_EQ(this->client->sent.at(0).identity, "dev-google:gina");
}

TEST_F(AuthComponentsTest, CancelledGoogleSignInFailsWithTheEmptyError) {
  Boot("android");
  platform::LaunchSettings::Current().googleUser.clear();
  EXPECT_EQ(Authenticate(Component(1)), 0);
  EXPECT_EQ(Link(Component(1), false), 0);
  EXPECT_TRUE(client->sent.empty());
  // A cancelled attempt does not undo the configuration, so the link that follows does not
  // configure again.
  EXPECT_EQ(platform::GooglePlayGamesClient::Instance().configureCount(), 1);
}

}  // namespace
