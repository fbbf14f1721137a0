/*
 * Declares the identity used off Android, with static access to its saved ID so that it can be
 * read, replaced or wiped without a component.
 */
#pragma once

#include "online/auth_component.h"

namespace vorn::online_services {

// The development host's own identity: a custom id made once per installation.
class AuthComponentEditor final : public AuthComponent {
 public:
  // Changing this key would leave the saved ID unread, and the installation would sign in under a
  // new one.
  static constexpr const char* SaveKey = "PlayFabEditorDeviceSaveKey";

  static std::string SavedDeviceId();
  static void SetSavedDeviceId(const std::string& id);
  // Empty stands for not saved, so the next PlatformUserId call makes a fresh ID.
  static void WipeDeviceId() { SetSavedDeviceId(""); }

  bool ValidOnCurrentPlatform() const override;
  bool IsPrimaryAuth() const override { return true; }
  std::optional<std::string> PlatformUserId() override;
  AuthComponentMeta CreateMeta() const override { return {"Editor", ""}; }
  void OnLinkAccount(bool forceLink, OnComplete onComplete, OnFail onFail) override;
  void OnAuthenticate(bool allowCreateAccount, OnLoginComplete onComplete, OnFail onFail) override;
  bool IsPlatformAuthenticated(const std::optional<platform::playfab::UserAccountInfo>& info) const override;
  const char* ClassName() const override { return "AuthComponentEditor"; }
};

}  // namespace vorn::online_services
