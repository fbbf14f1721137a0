/*
 * Turns account rows and stored user data into the JSON objects that calls answer with.
 * CombinedInfo reads the request's flags, fetches only what they ask for from the store, and has
 * AccountInfo and UserData shape the parts.
 */
#include "account_info_writer.h"

#include "iso_time.h"

namespace backend {
namespace {

// Where each identity shows in AccountInfo, and the member holding its id.
struct IdentityInfoShape {
  const char* record;
  const char* id_member;
};

// The switch has no default, so compilers can warn when a new identity kind lacks a case here.
IdentityInfoShape ShapeOf(IdentityKind kind) {
  switch (kind) {
    case IdentityKind::AndroidDevice: return {"AndroidDeviceInfo", "AndroidDeviceId"};
    case IdentityKind::Custom: return {"CustomIdInfo", "CustomId"};
    case IdentityKind::Facebook: return {"FacebookInfo", "FacebookId"};
    case IdentityKind::Google: return {"GoogleInfo", "GoogleId"};
  }
  return {"", ""};
}

}  // namespace

nlohmann::json AccountInfoWriter::AccountInfo(const AccountRecord& account, const IdentityMap& identities) {
  const std::string created = FormatIsoTime(account.created_ms);
  nlohmann::json title_info = {{"Origination", account.origination}, {"Created", created}, {"isBanned", false}};
  // Both login members are left out for an account that has no recorded login; FirstLogin repeats
  // the creation time.
  if (account.last_login_ms) {
    title_info["LastLogin"] = FormatIsoTime(*account.last_login_ms);
    title_info["FirstLogin"] = created;
  }
  nlohmann::json info = {
      {"PlayFabId", account.playfab_id}, {"Created", created}, {"TitleInfo", title_info}, {"PrivateInfo", nlohmann::json::object()}};
  for (const auto& [kind, id] : identities) {
    const IdentityInfoShape shape = ShapeOf(kind);
    // The double braces make an object with one member, such as {"CustomId": "abc"}; single braces
    // would make an array of two strings.
    info[shape.record] = {{shape.id_member, id}};
  }
  return info;
}

// Takes the map by value so that the values can be moved out; a caller that passes a temporary
// pays for no copy. An empty map gives {} rather than null.
nlohmann::json AccountInfoWriter::UserData(UserDataMap data) {
  nlohmann::json out = nlohmann::json::object();
  for (auto& [key, entry] : data) {
    nlohmann::json& record = out[key];
    record["Value"] = std::move(entry.value);
    record["LastUpdated"] = FormatIsoTime(entry.updated_ms);
    record["Permission"] = std::move(entry.permission);
  }
  return out;
}

nlohmann::json AccountInfoWriter::CombinedInfo(AccountStore& store, const AccountRecord& account,
                                               const RequestBody& parameters) {
  const bool want_account = parameters.OptionalBool("GetUserAccountInfo", false);
  const bool want_data = parameters.OptionalBool("GetUserData", false);
  // An empty list here makes ReadUserData return all of the account's keys.
  const std::vector<std::string> keys = parameters.OptionalStringList("UserDataKeys");

  nlohmann::json payload = nlohmann::json::object();
  if (want_account) payload["AccountInfo"] = AccountInfo(account, store.IdentitiesOf(account.id));
  if (want_data) {
    payload["UserData"] = UserData(store.ReadUserData(account.id, keys));
    // Comes from the record passed in, not from a new query, so the caller must load the account
    // after any BumpDataVersion whose result should show.
    payload["UserDataVersion"] = account.data_version;
  }
  return payload;
}

}  // namespace backend
