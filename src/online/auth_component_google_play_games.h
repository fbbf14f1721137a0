/*
 * Declares the identity that Google Play Games provides, with its sign-in, linking and account
 * check behind the common AuthComponent interface, so that the controller can drive it like the
 * other identities.
 */
#pragma once

#include <optional>

#include "online/auth_component.h"

namespace vorn::online_services {

// Google Play Games as the phone's recovery identity.
class AuthComponentGooglePlayGames final : public AuthComponent {
 public:
  static bool HasCalledPlatformInitialise;

  bool ValidOnCurrentPlatform() const override;
  bool IsPrimaryAuth() const override { return false; }
  // Makes GetPlatformFirstPartyAuthComponent pick this identity when a device without an account
  // looks for one to recover.
  bool IsFirstPartyLogin() const override { return true; }
  std::optional<std::string> PlatformUserId() override;
  // AuthPlatformIcon::PathOf turns this sprite name into art/icons/sprite_auth_platform_gpgs.svg.
  AuthComponentMeta CreateMeta() const override { return {"Google Play Games", "sprite_auth_platform_gpgs"}; }
  void OnLinkAccount(bool forceLink, OnComplete onComplete, OnFail onFail) override;
  void OnAuthenticate(bool allowCreateAccount, OnLoginComplete onComplete, OnFail onFail) override;
  bool IsPlatformAuthenticated(const std::optional<platform::playfab::UserAccountInfo>& info) const override;
  const char* ClassName() const override { return "AuthComponentGooglePlayGames"; }

 private:
  void LoginToGooglePlay(OnComplete onComplete, OnComplete onFail);
  void SignInThen(OnComplete then, OnFail onFail);

  std::optional<std::string> googleServerAuthCode;
  std::optional<std::string> googleAccessToken;
};

}  // namespace vorn::online_services
