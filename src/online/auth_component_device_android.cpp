/*
 * Logs in to PlayFab, or links an account, with the Android device ID. Both paths build their
 * request through DeviceRequest and add the one flag that differs. Login results go straight to
 * the base class, which records them.
 */
#include "online/auth_component_device_android.h"

#include <spdlog/spdlog.h>

#include "engine/implementation_registry.h"
#include "online/playfab_service.h"
#include "platform/device_info.h"
#include "platform/launch_settings.h"

namespace vorn::online_services {

using namespace platform::playfab;

bool AuthComponentDeviceAndroid::ValidOnCurrentPlatform() const { return platform::LaunchSettings::Current().IsAndroid(); }

std::optional<std::string> AuthComponentDeviceAndroid::PlatformUserId() {
  return platform::DeviceInfo::UniqueIdentifier();
}

namespace {
// The device fields both requests carry.
template <class Request>
Request DeviceRequest(const std::string& deviceId) {
  // Works for both request types because it relies only on their sharing these three field names.
  Request request;
  request.AndroidDeviceId = deviceId;
  request.AndroidDevice = platform::DeviceInfo::ModelName();
  request.OS = "Android";
  return request;
}
}  // namespace

void AuthComponentDeviceAndroid::OnAuthenticate(bool allowCreateAccount, OnLoginComplete onComplete, OnFail onFail) {
  // PlatformUserId has a value here in every case, so it can be dereferenced unchecked.
  auto request = DeviceRequest<LoginWithAndroidDeviceIDRequest>(*PlatformUserId());
  // When false, PlayFab answers an unknown device ID with an error instead of creating an account.
  request.CreateAccount = allowCreateAccount;
  PlayFabService::Client().LoginWithAndroidDeviceID(
      request, std::move(onComplete), [onFail = std::move(onFail)](const PlayFabError& error) {
        spdlog::info("PlayFab auth with device ID failed: {}", error.ErrorMessage);
        if (onFail) onFail(error);
      });
}

void AuthComponentDeviceAndroid::OnLinkAccount(bool forceLink, OnComplete onComplete, OnFail onFail) {
  auto request = DeviceRequest<LinkAndroidDeviceIDRequest>(*PlatformUserId());
  request.ForceLink = forceLink;
  // The wrapper drops the empty result, since OnComplete takes no argument, and allows for a
  // caller that passed no callback.
  PlayFabService::Client().LinkAndroidDeviceID(
      request, [onComplete = std::move(onComplete)](const EmptyResult&) { if (onComplete) onComplete(); },
      std::move(onFail));
}

bool AuthComponentDeviceAndroid::IsPlatformAuthenticated(const std::optional<UserAccountInfo>& info) const {
  // Judged by the account info alone: any nonempty Android ID on the account counts, without
  // comparing it to this phone's. Missing info gives false.
  return info && info->AndroidDeviceInfo && !info->AndroidDeviceInfo->AndroidDeviceId.empty();
}

REGISTER_IMPLEMENTATION(AuthComponent, AuthComponentDeviceAndroid)

}  // namespace vorn::online_services

