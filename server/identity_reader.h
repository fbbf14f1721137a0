#pragma once

#include "identity.h"
#include "request_body.h"

namespace backend {

// Reads the identity a login or link call names. Facebook and Google tokens cannot be checked
// with their issuers here, so only the development forms are accepted, and only when enabled.
class IdentityReader {
 public:
  static constexpr std::size_t kMaxIdLength = 100;
  static constexpr std::string_view kFacebookDevPrefix = "dev-fb:";
  static constexpr std::string_view kGoogleDevPrefix = "dev-google:";

  explicit IdentityReader(bool accept_dev_identities) : accept_dev_identities_(accept_dev_identities) {}

  Identity Read(IdentityKind kind, const RequestBody& body) const;

 private:
  std::string DevIdentityFrom(const std::string& token, std::string_view prefix, bool& accepted) const;

  bool accept_dev_identities_;
};

}  // namespace backend
