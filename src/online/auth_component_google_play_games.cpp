/*
 * Signs in to Google Play Games where needed, then sends the resulting server auth code to PlayFab
 * to log in or link an account. SignInThen is the shared route: it picks up a code from an
 * existing sign-in, or goes through LoginToGooglePlay, and then runs the request it was given. The
 * codes are kept in the component, and the request reads them only when it runs.
 */
#include "online/auth_component_google_play_games.h"

#include "engine/implementation_registry.h"
#include "engine/run_on_load.h"
#include "online/playfab_service.h"
#include "platform/google_play_games_client.h"
#include "platform/launch_settings.h"

namespace vorn::online_services {

using namespace platform::playfab;
using platform::GooglePlayGamesClient;

// Static because the client it describes is shared: a second component must not configure it
// again.
bool AuthComponentGooglePlayGames::HasCalledPlatformInitialise = false;

bool AuthComponentGooglePlayGames::ValidOnCurrentPlatform() const {
  return platform::LaunchSettings::Current().IsAndroid();
}

std::optional<std::string> AuthComponentGooglePlayGames::PlatformUserId() {
  auto& client = GooglePlayGamesClient::Instance();
  // The user id is read only after a sign-in; until then callers get no value.
  if (!client.IsAuthenticated()) return std::nullopt;
  return client.UserId();
}

void AuthComponentGooglePlayGames::LoginToGooglePlay(OnComplete onComplete, OnComplete onFail) {
  auto& client = GooglePlayGamesClient::Instance();
  // Set-up waits for the first sign-in attempt instead of happening at construction. The
  // configuration has to be in place before the client is initialised and activated.
  if (!HasCalledPlatformInitialise) {
    platform::GooglePlayGamesClientConfiguration configuration;
    configuration.scopes = {"profile"};
    // The PlayFab requests below are built on this code, so turning it off would leave them
    // nothing to carry.
    configuration.requestServerAuthCode = true;
    configuration.forceRefreshServerAuthCode = false;
    configuration.requestIdToken = true;
    client.Configure(configuration);
    client.Initialize();
    client.Activate();
    HasCalledPlatformInitialise = true;
  }
  client.Authenticate(platform::SignInInteractivity::CanPromptAlways,
                      [this, onComplete = std::move(onComplete), onFail = std::move(onFail)](
                          platform::SignInStatus status) {
                        // Every status but success ends the same way, so the caller cannot tell a
                        // cancelled prompt from an error.
                        if (status != platform::SignInStatus::Success) {
                          onFail();
                          return;
                        }
                        auto& signedIn = GooglePlayGamesClient::Instance();
                        // Stored before onComplete, because the waiting request reads
                        // googleServerAuthCode as soon as it runs.
                        googleServerAuthCode = signedIn.GetServerAuthCode();
                        googleAccessToken = signedIn.GetIdToken();
                        onComplete();
                      });
}

void AuthComponentGooglePlayGames::SignInThen(OnComplete then, OnFail onFail) {
  auto& client = GooglePlayGamesClient::Instance();
  // Signed in before this component ever was (a silent sign-in at start): without this the
  // request would carry no code at all and be refused.
  if (client.IsAuthenticated() && !googleServerAuthCode && !client.GetServerAuthCode().empty()) {
    googleServerAuthCode = client.GetServerAuthCode();
    googleAccessToken = client.GetIdToken();
  }
  // The client's state decides the path: signed in means the request goes out at once, otherwise
  // the player may be prompted first. A failed sign-in reaches the caller as an error with code 0,
  // if a callback was given.
  AfterPlatformSignIn(
      client.IsAuthenticated(),
      [this](OnComplete signedIn, OnComplete failed) { LoginToGooglePlay(std::move(signedIn), std::move(failed)); },
      std::move(then), [onFail] { if (onFail) onFail(EmptyError()); });
}

void AuthComponentGooglePlayGames::OnAuthenticate(bool allowCreateAccount, OnLoginComplete onComplete, OnFail onFail) {
  // The request lambda captures this to read the code late, so the component has to stay alive
  // until the sign-in has answered.
  SignInThen(
      [this, allowCreateAccount, onComplete, onFail] {
        LoginWithGoogleAccountRequest request;
        request.TitleId = PlayFabService::Client().TitleId();
        request.ServerAuthCode = googleServerAuthCode.value_or("");
        request.CreateAccount = allowCreateAccount;
        PlayFabService::Client().LoginWithGoogleAccount(request, onComplete, onFail);
      },
      onFail);
}

void AuthComponentGooglePlayGames::OnLinkAccount(bool forceLink, OnComplete onComplete, OnFail onFail) {
  // onFail is copied into the lambda and also passed on, as either the sign-in or the backend may
  // be the step that fails.
  SignInThen(
      [this, forceLink, onComplete, onFail] {
        LinkGoogleAccountRequest request;
        request.ServerAuthCode = googleServerAuthCode.value_or("");
        request.ForceLink = forceLink;
        PlayFabService::Client().LinkGoogleAccount(
            request, [onComplete](const EmptyResult&) { if (onComplete) onComplete(); }, onFail);
      },
      onFail);
}

bool AuthComponentGooglePlayGames::IsPlatformAuthenticated(const std::optional<UserAccountInfo>& info) const {
  // True only when the account info is present and lists a nonempty Google ID; the client's
  // sign-in state plays no part.
  return info && info->GoogleInfo && !info->GoogleInfo->GoogleId.empty();
}

REGISTER_IMPLEMENTATION(AuthComponent, AuthComponentGooglePlayGames)

}  // namespace vorn::online_services

// Without this reset, the next run would skip configuring and activating the client.
ENGINE_STATIC_RESET("AuthComponentGooglePlayGames",
                      [] { vorn::online_services::AuthComponentGooglePlayGames::HasCalledPlatformInitialise = false; })
