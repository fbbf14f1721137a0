/*
 * Turns the fields of a login or link body into an Identity, or throws an ApiError. Device and
 * custom ids are taken as given after a length check, while Facebook and Google tokens go through
 * DevIdentityFrom, which strips a prefix and reports through its accepted flag whether the rest
 * may be used.
 */
#include "identity_reader.h"

#include "api_error.h"

namespace backend {
namespace {

void CheckLength(const std::string& id, const char* field) {
  // Counts bytes, not characters: 100 pass and 101 are refused.
  if (id.size() > IdentityReader::kMaxIdLength) {
    throw ApiError::BadRequest(std::string(field) + " is longer than 100 characters", field);
  }
}

}  // namespace

Identity IdentityReader::Read(IdentityKind kind, const RequestBody& body) const {
  switch (kind) {
    case IdentityKind::AndroidDevice: {
      body.OptionalString("AndroidDevice");
      body.OptionalString("OS");
      std::string id = body.RequiredString("AndroidDeviceId");
      CheckLength(id, "AndroidDeviceId");
      return {kind, std::move(id)};
    }
    case IdentityKind::Custom: {
      std::string id = body.RequiredString("CustomId");
      CheckLength(id, "CustomId");
      return {kind, std::move(id)};
    }
    case IdentityKind::Facebook: {
      bool accepted = false;
      std::string id = DevIdentityFrom(body.RequiredString("AccessToken"), kFacebookDevPrefix, accepted);
      if (!accepted) throw ApiError{ErrorCode::InvalidFacebookToken, "The Facebook access token was not accepted"};
      return {kind, std::move(id)};
    }
    case IdentityKind::Google: {
      bool accepted = false;
      std::string id = DevIdentityFrom(body.RequiredString("ServerAuthCode"), kGoogleDevPrefix, accepted);
      if (!accepted) throw ApiError::BadRequest("The Google server auth code was not accepted", "ServerAuthCode");
      return {kind, std::move(id)};
    }
  }
  // Reached only if kind holds a value outside the enum, as each enumerator returns or throws
  // above.
  throw ApiError::BadRequest("Unknown identity kind");
}

std::string IdentityReader::DevIdentityFrom(const std::string& token, std::string_view prefix, bool& accepted) const {
  accepted = false;
  // With the option off, even a well-formed development token is refused. With it on, "dev-fb:p1"
  // loses its seven-byte prefix and gives "p1", while a bare "dev-fb:" leaves an empty id and is
  // refused.
  if (!accept_dev_identities_ || !token.starts_with(prefix)) return {};
  std::string id = token.substr(prefix.size());
  if (id.empty() || id.size() > kMaxIdLength) return {};
  accepted = true;
  return id;
}

}  // namespace backend
