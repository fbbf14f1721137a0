#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace vorn::online_services {

// Save records by data key, as JSON text: what the save manager, the remote store and the
// authentication controller hand each other. In a write, a null text removes the key.
struct RemoteUserSerializedData {
  using Entries = std::map<std::string, std::optional<std::string>>;

  RemoteUserSerializedData() = default;
  explicit RemoteUserSerializedData(Entries entries) : DataEntries(std::move(entries)) {}

  Entries DataEntries;
};

}  // namespace vorn::online_services
