#pragma once

#include <memory>

#include "platform/playfab_client_api.h"

namespace vorn::online_services {

// The one backend client of the run, shared by the authentication components and the remote
// save store. Made from the launch settings on first use; tests put their own in its place.
class PlayFabService {
 public:
  static platform::PlayFabClientApi& Client();
  static void SetClient(std::shared_ptr<platform::PlayFabClientApi> client);
  static void Reset();
};

}  // namespace vorn::online_services
