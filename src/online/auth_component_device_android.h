/*
 * Declares the identity used on Android, which needs no platform sign-in step before the backend
 * request.
 */
#pragma once

#include "online/auth_component.h"

namespace vorn::online_services {

// The phone's own identity: every player has it without doing anything.
class AuthComponentDeviceAndroid final : public AuthComponent {
 public:
  // The opposite test to the one in AuthComponentEditor. Both are primary, so this keeps exactly
  // one of the two valid on a given platform.
  bool ValidOnCurrentPlatform() const override;
  bool IsPrimaryAuth() const override { return true; }
  std::optional<std::string> PlatformUserId() override;
  AuthComponentMeta CreateMeta() const override { return {"Android", ""}; }
  void OnLinkAccount(bool forceLink, OnComplete onComplete, OnFail onFail) override;
  void OnAuthenticate(bool allowCreateAccount, OnLoginComplete onComplete, OnFail onFail) override;
  bool IsPlatformAuthenticated(const std::optional<platform::playfab::UserAccountInfo>& info) const override;
  const char* ClassName() const override { return "AuthComponentDeviceAndroid"; }
};

}  // namespace vorn::online_services
