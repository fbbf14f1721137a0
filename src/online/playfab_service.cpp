/*
 * Holds the shared backend client in a single slot, filled on first use and replaceable from
 * outside.
 */
#include "online/playfab_service.h"

#include "engine/run_on_load.h"
#include "platform/playfab_client.h"

namespace vorn::online_services {

namespace {
std::shared_ptr<platform::PlayFabClientApi>& Slot() {
  static std::shared_ptr<platform::PlayFabClientApi> client;
  return client;
}
}  // namespace

platform::PlayFabClientApi& PlayFabService::Client() {
  auto& client = Slot();
  // Runs again after Reset or after SetClient with null. A reference returned earlier does not
  // keep its client alive, so fetch it anew for each use.
  if (!client) client = std::make_shared<platform::PlayFabClient>(platform::PlayFabClientSettings::FromLaunchSettings());
  return *client;
}

void PlayFabService::SetClient(std::shared_ptr<platform::PlayFabClientApi> client) { Slot() = std::move(client); }

void PlayFabService::Reset() { Slot().reset(); }

}  // namespace vorn::online_services

ENGINE_STATIC_RESET("PlayFabService", [] { vorn::online_services::PlayFabService::Reset(); })
