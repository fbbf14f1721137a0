/*
 * Declares an optional identity that needs a Facebook login before the backend can be asked,
 * unlike the device and custom IDs.
 */
#pragma once

#include <optional>

#include "online/auth_component.h"
#include "platform/facebook_client.h"

namespace vorn::online_services {

// Facebook as a recovery identity; development hosts only.
class AuthComponentFacebook final : public AuthComponent {
 public:
  // Starts the Facebook client if nothing else has, so merely creating the component has that
  // effect.
  AuthComponentFacebook();

  // True only for a result that is present, free of errors and not cancelled.
  static bool ValidFacebookLoginResult(const std::optional<platform::FacebookLoginResult>& result);

  bool ValidOnCurrentPlatform() const override;
  bool IsPrimaryAuth() const override { return false; }
  bool IsFirstPartyLogin() const override { return true; }
  std::optional<std::string> PlatformUserId() override;
  AuthComponentMeta CreateMeta() const override { return {"Facebook", "sprite_auth_platform_fb"}; }
  void OnLinkAccount(bool forceLink, OnComplete onComplete, OnFail onFail) override;
  void OnAuthenticate(bool allowCreateAccount, OnLoginComplete onComplete, OnFail onFail) override;
  bool IsPlatformAuthenticated(const std::optional<platform::playfab::UserAccountInfo>& info) const override;
  const char* ClassName() const override { return "AuthComponentFacebook"; }

 private:
  // Calls exactly one of the two for each login answer, and both must be set.
  void LoginToFacebook(OnComplete onComplete, OnComplete onFail);
  // Empty when there is no current token.
  static std::string AccessToken();
};

}  // namespace vorn::online_services
