#pragma once

#include <array>
#include <string>
#include <string_view>

namespace backend {

// The kinds of sign-in identity an account can hold, one of each.
enum class IdentityKind { AndroidDevice, Custom, Facebook, Google };

inline constexpr std::array<IdentityKind, 4> kIdentityKinds = {IdentityKind::AndroidDevice, IdentityKind::Custom,
                                                                IdentityKind::Facebook, IdentityKind::Google};

// Stable names: stored in the database and used as the account's origination.
constexpr std::string_view IdentityKindName(IdentityKind kind) {
  switch (kind) {
    case IdentityKind::AndroidDevice: return "Android";
    case IdentityKind::Custom: return "CustomId";
    case IdentityKind::Facebook: return "Facebook";
    case IdentityKind::Google: return "Google";
  }
  return "";
}

struct Identity {
  IdentityKind kind;
  std::string id;
};

}  // namespace backend
