/*
 * Logs in to PlayFab, or links an account, with a custom ID kept in the preferences store.
 * PlatformUserId creates the ID on first need and saves it, so later calls and runs reuse it. If
 * the store throws, the error is logged and an in-memory copy takes over for the rest of the run.
 */
#include "online/auth_component_editor.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <ctime>

#include "engine/implementation_registry.h"
#include "engine/run_on_load.h"
#include "online/playfab_service.h"
#include "platform/device_info.h"
#include "platform/launch_settings.h"
#include "platform/preferences_store.h"

namespace vorn::online_services {

using namespace platform::playfab;

namespace {

// Used only when the preferences store cannot be read, so the run still has one stable id.
std::string& UnstoredId() {
  static std::string id;
  return id;
}

// Appends day, hour, minute and second to the device identifier, without padding: 09:07:03 on the
// 5th adds 5973.
std::string NewEditorId() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return platform::DeviceInfo::UniqueIdentifier() + std::to_string(local.tm_mday) + std::to_string(local.tm_hour) +
         std::to_string(local.tm_min) + std::to_string(local.tm_sec);
}

}  // namespace

std::string AuthComponentEditor::SavedDeviceId() {
  try {
    // An empty result means that no ID has been saved yet or that it was wiped.
    return platform::PreferencesStore::Shared().GetOr(SaveKey, "");
  } catch (const platform::PreferencesError& e) {
    spdlog::error("{}", e.what());
    return UnstoredId();
  }
}

void AuthComponentEditor::SetSavedDeviceId(const std::string& id) {
  try {
    platform::PreferencesStore::Shared().Set(SaveKey, id);
  } catch (const platform::PreferencesError& e) {
    spdlog::error("{}", e.what());
    // Kept where SavedDeviceId looks when its own read fails, so both sides of a broken store
    // agree on one ID.
    UnstoredId() = id;
  }
}

bool AuthComponentEditor::ValidOnCurrentPlatform() const { return !platform::LaunchSettings::Current().IsAndroid(); }

std::optional<std::string> AuthComponentEditor::PlatformUserId() {
  // Must come before the return, which reads the ID back through the same path that later calls
  // use.
  if (SavedDeviceId().empty()) SetSavedDeviceId(NewEditorId());
  return SavedDeviceId();
}

void AuthComponentEditor::OnAuthenticate(bool allowCreateAccount, OnLoginComplete onComplete, OnFail onFail) {
  LoginWithCustomIDRequest request;
  // The optional is filled on every path of PlatformUserId, so the dereference needs no check.
  request.CustomId = *PlatformUserId();
  request.CreateAccount = allowCreateAccount;
  PlayFabService::Client().LoginWithCustomID(
      request, std::move(onComplete), [onFail = std::move(onFail)](const PlayFabError& error) {
        // Falls back to the number when the error has no name, so the log line still identifies
        // it.
        spdlog::info("Failed to authenticate PlayFab Editor Anon: {}",
                     error.ErrorName.empty() ? std::to_string(error.Error) : error.ErrorName);
        if (onFail) onFail(error);
      });
}

void AuthComponentEditor::OnLinkAccount(bool forceLink, OnComplete onComplete, OnFail onFail) {
  LinkCustomIDRequest request;
  request.CustomId = *PlatformUserId();
  request.ForceLink = forceLink;
  PlayFabService::Client().LinkCustomID(
      request, [onComplete = std::move(onComplete)](const EmptyResult&) { if (onComplete) onComplete(); },
      std::move(onFail));
}

bool AuthComponentEditor::IsPlatformAuthenticated(const std::optional<UserAccountInfo>& info) const {
  // False without account info; otherwise any nonempty custom ID on the account is enough.
  return info && info->CustomIdInfo && !info->CustomIdInfo->CustomId.empty();
}

REGISTER_IMPLEMENTATION(AuthComponent, AuthComponentEditor)

}  // namespace vorn::online_services

// Clears only the in-memory ID. The saved one stays, so the next run keeps its identity.
ENGINE_STATIC_RESET("AuthComponentEditor", [] { vorn::online_services::UnstoredId().clear(); })
