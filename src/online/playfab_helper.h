#pragma once

#include <optional>

#include "online/remote_user_serialized_data.h"
#include "platform/playfab_client_types.h"

namespace vorn::playfab::helper {

class PlayFabHelper {
 public:
  // Keeps each record's Value text; permission and update time are dropped.
  static online_services::RemoteUserSerializedData ConvertPlayFabUserDataToSerializedData(
      const platform::playfab::UserDataMap& userData);
  static online_services::RemoteUserSerializedData ConvertPlayFabUserDataToSerializedData(
      const std::optional<platform::playfab::UserDataMap>& userData);
};

}  // namespace vorn::playfab::helper
