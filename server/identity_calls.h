#pragma once

#include <nlohmann/json.hpp>

#include "call_context.h"
#include "identity_reader.h"

namespace backend {

// Login and link calls, the same for every kind of identity.
class IdentityCalls {
 public:
  explicit IdentityCalls(IdentityReader reader) : reader_(reader) {}

  nlohmann::json Login(IdentityKind kind, CallContext& context) const;
  nlohmann::json Link(IdentityKind kind, CallContext& context) const;

 private:
  IdentityReader reader_;
};

}  // namespace backend
