/*
 * Serves the signed-in player's own data: combined info, key-value user data and events. The calls
 * rely on context.account being set. Reads and events go through CallerAccount, which loads the
 * account and refuses a request naming another player, while UpdateUserData works on the session's
 * account id directly. Input is checked before the store is written, so a request refused by these
 * checks changes nothing.
 */
#include "player_calls.h"

#include "account_info_writer.h"
#include "api_error.h"
#include "json_text.h"

#include <cctype>

namespace backend {
namespace {

void CheckKeyCount(std::size_t count, const char* field) {
  if (count > PlayerCalls::kMaxKeysPerUpdate) {
    throw ApiError::BadRequest(std::string(field) + " may hold at most 10 keys per request", field);
  }
}

// What the account would hold after the update, in bytes of key names and values.
std::size_t BytesAfterUpdate(std::map<std::string, std::size_t> stored, const std::vector<UserDataWrite>& writes,
                             const std::vector<std::string_view>& removals,
                             const std::vector<std::string>& keys_to_remove) {
  // The map is a private copy, so it can be edited to try out the update. Writes replace sizes and
  // removals come after, the same order UpdateUserData uses on the store, so a key both written
  // and removed counts as gone. With a=10 and bb=5 bytes stored, writing "xyz" to a and removing
  // bb leaves 1 + 3 = 4.
  for (const auto& [key, value] : writes) stored[std::string(key)] = value.size();
  for (std::string_view key : removals) stored.erase(std::string(key));
  for (const std::string& key : keys_to_remove) stored.erase(key);
  std::size_t total = 0;
  for (const auto& [key, bytes] : stored) total += key.size() + bytes;
  return total;
}

bool IsEventName(const std::string& name) {
  if (name.empty() || name.size() > PlayerCalls::kMaxEventNameLength) return false;
  // The unsigned type matters: std::isalnum is undefined for negative values other than EOF, which
  // bytes above 0x7f would give with a signed char.
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '_') return false;
  return true;
}

}  // namespace

AccountRecord PlayerCalls::CallerAccount(CallContext& context) {
  std::optional<AccountRecord> account = context.store.LoadAccount(*context.account);
  if (!account) throw ApiError{ErrorCode::NotAuthenticated, "The session's account no longer exists"};
  const std::optional<std::string> asked_for = context.body.OptionalString("PlayFabId");
  // Leaving out PlayFabId means the caller's own account; naming that same account is accepted
  // too.
  if (asked_for && *asked_for != account->playfab_id) {
    throw ApiError{ErrorCode::NotAuthorized, "Only the signed-in player's own data can be read"};
  }
  return *account;
}

nlohmann::json PlayerCalls::GetPlayerCombinedInfo(CallContext& context) const {
  const AccountRecord account = CallerAccount(context);
  const RequestBody parameters = context.body.RequiredObject("InfoRequestParameters");
  nlohmann::json answer = nlohmann::json::object();
  answer["PlayFabId"] = account.playfab_id;
  answer["InfoResultPayload"] = AccountInfoWriter::CombinedInfo(context.store, account, parameters);
  return answer;
}

nlohmann::json PlayerCalls::GetUserData(CallContext& context) const {
  const AccountRecord account = CallerAccount(context);
  const std::vector<std::string> keys = context.body.OptionalStringList("Keys");
  const std::optional<std::int64_t> known_version = context.body.OptionalInteger("IfChangedFromDataVersion");
  // A client that knows version 7 of data at version 7 gets an empty Data object and no read of
  // the values takes place; one that knows 6 gets the data. Without a known version the data is
  // read.
  const bool unchanged = known_version && account.data_version <= *known_version;
  nlohmann::json answer = nlohmann::json::object();
  answer["Data"] = unchanged ? nlohmann::json::object()
                             : AccountInfoWriter::UserData(context.store.ReadUserData(account.id, keys));
  answer["DataVersion"] = account.data_version;
  return answer;
}

nlohmann::json PlayerCalls::UpdateUserData(CallContext& context) const {
  const RequestBody& body = context.body;
  const std::int64_t account = *context.account;
  const nlohmann::json* data = body.OptionalObject("Data");
  const std::vector<std::string> keys_to_remove = body.OptionalStringList("KeysToRemove");
  const std::string permission = body.OptionalString("Permission").value_or("Private");
  if (permission != "Private" && permission != "Public") {
    throw ApiError::BadRequest("Permission must be Private or Public", "Permission");
  }
  // The two lists are counted separately, so one request may fill both up to the limit. Null
  // values in Data count towards the first.
  CheckKeyCount(data ? data->size() : 0, "Data");
  CheckKeyCount(keys_to_remove.size(), "KeysToRemove");

  AccountStore& store = context.store;
  std::vector<UserDataWrite> writes;
  // These views point at key strings inside data, which must stay alive and unchanged until the
  // removal loop has run.
  std::vector<std::string_view> removals;
  if (data) {
    for (const auto& [key, value] : data->get_ref<const nlohmann::json::object_t&>()) {
      if (key.empty()) throw ApiError::BadRequest("Data keys must not be empty", "Data");
      if (key.size() > kMaxKeyNameBytes)
        throw ApiError{ErrorCode::DataKeyTooLong, "Data keys may be at most " + std::to_string(kMaxKeyNameBytes) +
                                                      " bytes long; one is " + std::to_string(key.size())};
      if (value.is_null()) {
        // A null value asks for removal, with the same effect as listing the key in KeysToRemove.
        removals.push_back(key);
      } else if (value.is_string()) {
        writes.emplace_back(key, value.get_ref<const std::string&>());
      } else {
        throw ApiError::BadRequest("Data values must be strings or null", "Data");
      }
    }
  }
  // The limit applies to the whole account after the update, not to the request, so a small write
  // can be refused on a full account and a removal in the same request can make room for it.
  const std::size_t total = BytesAfterUpdate(store.UserDataValueBytes(account), writes, removals, keys_to_remove);
  if (total > kMaxAccountDataBytes)
    throw ApiError{ErrorCode::AccountDataTooLarge, "An account may hold at most " +
                                                       std::to_string(kMaxAccountDataBytes) +
                                                       " bytes of data keys and values; this update would make " +
                                                       std::to_string(total)};
  store.WriteUserData(account, writes, permission, context.now_ms);
  for (std::string_view key : removals) store.RemoveUserData(account, key);
  for (const std::string& key : keys_to_remove) store.RemoveUserData(account, key);
  // The version is raised once per request however many keys it names, even if it names none. It
  // comes after the writes, and the client can send the returned number back as
  // IfChangedFromDataVersion.
  return {{"DataVersion", store.BumpDataVersion(account)}};
}

nlohmann::json PlayerCalls::WritePlayerEvent(CallContext& context) const {
  const AccountRecord account = CallerAccount(context);
  const RequestBody& body = context.body;
  const std::string name = body.RequiredString("EventName");
  if (!IsEventName(name)) {
    throw ApiError::BadRequest("EventName must be 1 to 64 letters, digits or underscores", "EventName");
  }
  std::string details = "{}";
  if (const nlohmann::json* given = body.OptionalObject("Body")) details = JsonText::Dump(*given);
  // Measures the compact text that will be stored, so whitespace between tokens in the request
  // does not count.
  if (details.size() > kMaxEventBodyBytes) throw ApiError::BadRequest("Body may hold at most 8 KiB", "Body");
  const std::optional<std::string> timestamp = body.OptionalString("Timestamp");
  if (timestamp && timestamp->size() > kMaxTimestampLength) {
    throw ApiError::BadRequest("Timestamp is too long", "Timestamp");
  }
  // A missing timestamp stays empty here instead of becoming an empty string. When present, the
  // view borrows from timestamp, which outlives the call below.
  std::optional<std::string_view> stamp;
  if (timestamp) stamp = *timestamp;
  const std::string event_id =
      context.store.AddPlayerEvent(account.id, PlayerEventWrite{name, details, stamp}, context.now_ms);
  return {{"EventId", event_id}};
}

}  // namespace backend
