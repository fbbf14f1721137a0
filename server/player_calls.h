#pragma once

#include <nlohmann/json.hpp>

#include "call_context.h"

namespace backend {

// Calls on the signed-in player's own account: combined info and user data.
class PlayerCalls {
 public:
  static constexpr std::size_t kMaxKeysPerUpdate = 10;
  // Longest data key name, in bytes.
  static constexpr std::size_t kMaxKeyNameBytes = 256;
  // Most bytes of key names and values one account may hold: a game's answers stay readable.
  static constexpr std::size_t kMaxAccountDataBytes = 1024 * 1024;
  static constexpr std::size_t kMaxEventNameLength = 64;
  static constexpr std::size_t kMaxEventBodyBytes = 8 * 1024;
  static constexpr std::size_t kMaxTimestampLength = 40;

  nlohmann::json GetPlayerCombinedInfo(CallContext& context) const;
  nlohmann::json GetUserData(CallContext& context) const;
  nlohmann::json UpdateUserData(CallContext& context) const;
  // Stores one event of the caller's own; a name of letters, digits and '_', a body object.
  nlohmann::json WritePlayerEvent(CallContext& context) const;

 private:
  // A PlayFabId naming anyone but the caller is refused, whether or not that player exists.
  static AccountRecord CallerAccount(CallContext& context);
};

}  // namespace backend
