#pragma once

#include <nlohmann/json.hpp>

#include "account_store.h"
#include "request_body.h"

namespace backend {

// The answer shapes for account info and user data.
class AccountInfoWriter {
 public:
  static nlohmann::json AccountInfo(const AccountRecord& account, const IdentityMap& identities);
  static nlohmann::json UserData(UserDataMap data);
  // InfoResultPayload for the requested parts (InfoRequestParameters).
  static nlohmann::json CombinedInfo(AccountStore& store, const AccountRecord& account,
                                     const RequestBody& parameters);
};

}  // namespace backend
