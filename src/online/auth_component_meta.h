#pragma once

#include <string>
#include <utility>

namespace vorn::online_services {

struct AuthComponentMeta {
  AuthComponentMeta(std::string displayName, std::string sprite)
      : DisplayName(std::move(displayName)), Sprite(std::move(sprite)) {}

  int Id = -1;  // position in the controller's list
  std::string DisplayName;
  std::string Sprite;  // resource name of the identity's icon; empty: none
};

}  // namespace vorn::online_services
