/*
 * Flattens the backend's user data records into the key-to-text entries that the save code and
 * account cards read.
 */
#include "online/playfab_helper.h"

namespace vorn::playfab::helper {

online_services::RemoteUserSerializedData PlayFabHelper::ConvertPlayFabUserDataToSerializedData(
    const platform::playfab::UserDataMap& userData) {
  online_services::RemoteUserSerializedData::Entries entries;
  for (const auto& [key, record] : userData) entries.emplace(key, record.Value);
  return online_services::RemoteUserSerializedData(std::move(entries));
}

online_services::RemoteUserSerializedData PlayFabHelper::ConvertPlayFabUserDataToSerializedData(
    const std::optional<platform::playfab::UserDataMap>& userData) {
  // An account whose data was not delivered gives the same result as one with no records: empty
  // entries, never an error.
  return userData ? ConvertPlayFabUserDataToSerializedData(*userData) : online_services::RemoteUserSerializedData{};
}

}  // namespace vorn::playfab::helper
