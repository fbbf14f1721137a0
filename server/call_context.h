#pragma once

#include <cstdint>
#include <optional>

#include "account_store.h"
#include "request_body.h"

namespace backend {

// What one call sees: its body, the storage inside its transaction, and the caller's account.
struct CallContext {
  const RequestBody& body;
  AccountStore& store;
  std::optional<std::int64_t> account;  // set for calls that need a session ticket
  std::int64_t now_ms;
};

}  // namespace backend
