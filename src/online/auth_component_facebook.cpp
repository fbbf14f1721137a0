/*
 * Signs in through the Facebook client where needed, then uses its access token to log in to
 * PlayFab or link an account. Both operations put the backend request in a lambda and give it to
 * AfterPlatformSignIn, which runs it at once or after LoginToFacebook succeeds. When the Facebook
 * login fails, no backend request is made and the caller gets an error with code 0.
 */
#include "online/auth_component_facebook.h"

#include <spdlog/spdlog.h>

#include "engine/implementation_registry.h"
#include "online/playfab_service.h"
#include "platform/launch_settings.h"

namespace vorn::online_services {

using namespace platform::playfab;
using platform::FacebookClient;

AuthComponentFacebook::AuthComponentFacebook() {
  // The client is shared, so it may have been initialised before this component was built.
  if (!FacebookClient::Instance().IsInitialized()) FacebookClient::Instance().Init();
}

bool AuthComponentFacebook::ValidOnCurrentPlatform() const { return !platform::LaunchSettings::Current().IsAndroid(); }

std::optional<std::string> AuthComponentFacebook::PlatformUserId() {
  const auto& token = FacebookClient::Instance().CurrentAccessToken();
  // No token means nobody is signed in to Facebook, which callers see as no user id.
  if (!token) return std::nullopt;
  return token->UserId;
}

std::string AuthComponentFacebook::AccessToken() {
  const auto& token = FacebookClient::Instance().CurrentAccessToken();
  return token ? token->TokenString : std::string();
}

// The null check has to come first, as the others read the result. An error is tested before
// cancellation, so a result with both is logged as an error.
bool AuthComponentFacebook::ValidFacebookLoginResult(const std::optional<platform::FacebookLoginResult>& result) {
  if (!result) {
    spdlog::error("Attempting to validate Facebook result but result is null");
    return false;
  }
  if (!result->Error.empty()) {
    spdlog::error("Facebook Login Error: {}", result->Error);
    return false;
  }
  if (result->Cancelled) {
    spdlog::info("Facebook Login Request cancelled");
    return false;
  }
  return true;
}

void AuthComponentFacebook::LoginToFacebook(OnComplete onComplete, OnComplete onFail) {
  FacebookClient::Instance().LogInWithReadPermissions(
      {"public_profile"}, [onComplete = std::move(onComplete), onFail = std::move(onFail)](
                              const std::optional<platform::FacebookLoginResult>& result) {
        // Neither callback is tested before the call, so both must be set; the callers here pass
        // lambdas.
        if (ValidFacebookLoginResult(result))
          onComplete();
        else
          onFail();
      });
}

void AuthComponentFacebook::OnAuthenticate(bool allowCreateAccount, OnLoginComplete onComplete, OnFail onFail) {
  // Captures copies, because it may run after OnAuthenticate has returned and the failure lambda
  // below needs onFail as well.
  auto serviceLogin = [allowCreateAccount, onComplete, onFail] {
    LoginWithFacebookRequest request;
    // Read when the lambda runs, not when it is built: before a fresh login there would be no
    // token yet.
    request.AccessToken = AccessToken();
    request.CreateAccount = allowCreateAccount;
    PlayFabService::Client().LoginWithFacebook(request, onComplete, onFail);
  };
  AfterPlatformSignIn(
      FacebookClient::Instance().IsLoggedIn(),
      [this](OnComplete signedIn, OnComplete failed) { LoginToFacebook(std::move(signedIn), std::move(failed)); },
      serviceLogin,
      [onFail] {
        spdlog::error("Authenticate Facebook account failed. Failed Facebook login");
        if (onFail) onFail(EmptyError());
      });
}

void AuthComponentFacebook::OnLinkAccount(bool forceLink, OnComplete onComplete, OnFail onFail) {
  // Built like the login request in OnAuthenticate, with the token again read only once the
  // sign-in is done.
  auto serviceLink = [forceLink, onComplete, onFail] {
    LinkFacebookAccountRequest request;
    request.AccessToken = AccessToken();
    request.ForceLink = forceLink;
    PlayFabService::Client().LinkFacebookAccount(
        request, [onComplete](const EmptyResult&) { if (onComplete) onComplete(); }, onFail);
  };
  AfterPlatformSignIn(
      FacebookClient::Instance().IsLoggedIn(),
      [this](OnComplete signedIn, OnComplete failed) { LoginToFacebook(std::move(signedIn), std::move(failed)); },
      serviceLink,
      [onFail] {
        spdlog::error("Link Facebook account failed. Failed Facebook login");
        if (onFail) onFail(EmptyError());
      });
}

bool AuthComponentFacebook::IsPlatformAuthenticated(const std::optional<UserAccountInfo>& info) const {
  // Asks whether the player's account has Facebook linked, not whether the Facebook client is
  // signed in. A player signed in to Facebook but not linked gives false.
  return info && info->FacebookInfo && !info->FacebookInfo->FacebookId.empty();
}

REGISTER_IMPLEMENTATION(AuthComponent, AuthComponentFacebook)

}  // namespace vorn::online_services
