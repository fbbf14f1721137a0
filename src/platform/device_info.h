#pragma once

#include <string>

namespace platform {

// The device's identity as the phone reports it: a unique identifier, made once per
// installation and kept in the data directory, and a model name.
class DeviceInfo {
 public:
  static constexpr const char* IdentifierFileName = "device-id";

  static const std::string& UniqueIdentifier();
  static const std::string& ModelName();
  static void Reset();  // forget the cached values (a new data directory)
};

}  // namespace platform
