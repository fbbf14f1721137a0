#pragma once

#include <string>

namespace vorn::online_services {

// Where the picture of an identity's icon resource lives among the shipped art.
struct AuthPlatformIcon {
  static std::string PathOf(const std::string& spriteName) {
    return spriteName.empty() ? std::string() : "art/icons/" + spriteName + ".svg";
  }
};

}  // namespace vorn::online_services
