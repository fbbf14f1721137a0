/*
 * Translates between the request and result structs and the service's JSON. Small helpers fetch
 * one member each and settle what absent, null and mistyped values mean; the readers are built
 * from them, so nested shapes follow the same rules. ReadLoginResult and ReadCombinedInfoResult
 * share ReadCombinedInfoPayload, which in turn uses the account and user-data readers. ReadError
 * stands apart: it tests types itself and ignores odd members, so that a partly malformed error
 * answer still yields its code.
 */
#include "platform/playfab_client_json.h"

namespace platform::playfab {

using nlohmann::json;

namespace {

// Missing or null members read as empty; members of the wrong type are a wrong shape.
std::string Text(const json& object, const char* name) {
  // find on a value that is not an object returns end(), which would read as a missing member.
  // That is why the readers call RequireObject before they use these helpers.
  auto found = object.find(name);
  if (found == object.end() || found->is_null()) return {};
  return found->get<std::string>();
}
bool Flag(const json& object, const char* name) {
  auto found = object.find(name);
  if (found == object.end() || found->is_null()) return false;
  return found->get<bool>();
}
// A missing version reads as 0, the same value the result structs start with.
unsigned Count(const json& object, const char* name) {
  auto found = object.find(name);
  if (found == object.end() || found->is_null()) return 0;
  return found->get<unsigned>();
}
// Returns a pointer into the caller's JSON, valid only while that JSON lives unchanged. Null means
// absent, which leaves the matching optional empty; a present member that is not an object throws
// instead.
const json* Member(const json& object, const char* name) {
  auto found = object.find(name);
  if (found == object.end() || found->is_null()) return nullptr;
  // Uses the library's own type-mismatch exception, so callers catch this the same way as a failed
  // get.
  if (!found->is_object()) throw json::type_error::create(302, std::string(name) + " is not an object", nullptr);
  return &*found;
}
void RequireObject(const json& value) {
  if (!value.is_object()) throw json::type_error::create(302, "answer data is not an object", nullptr);
}

}  // namespace

std::string PlayFabError::GenerateErrorReport() const {
  // With code 1001, name AccountNotFound and message "User not found", the report is
  // "AccountNotFound (1001): User not found". Without a name it starts with the bare number. Each
  // detail message then gets a line of its own, with fields in key order.
  std::string report = ErrorName.empty() ? std::to_string(Error) : ErrorName + " (" + std::to_string(Error) + ")";
  if (!ErrorMessage.empty()) report += ": " + ErrorMessage;
  for (const auto& [field, messages] : ErrorDetails)
    for (const auto& message : messages) report += "\n" + field + ": " + message;
  return report;
}

json ToJson(const GetPlayerCombinedInfoRequestParams& params) {
  json out{{"GetUserAccountInfo", params.GetUserAccountInfo}, {"GetUserData", params.GetUserData}};
  // An empty list means all keys, so the member is left out rather than sent as an empty array.
  if (!params.UserDataKeys.empty()) out["UserDataKeys"] = params.UserDataKeys;
  return out;
}

json ToJson(const UpdateUserDataRequest& request) {
  // Starts as an explicit object so that an empty request still sends {} and not null.
  json data = json::object();
  // An empty optional must go out as JSON null, since that is what removes the key. An empty
  // string is sent as a value: {"a": "1", "b": nullopt} becomes {"a": "1", "b": null}.
  for (const auto& [key, value] : request.Data) data[key] = value ? json(*value) : json(nullptr);
  return json{{"Data", std::move(data)}};
}

UserAccountInfo ReadUserAccountInfo(const json& j) {
  RequireObject(j);
  UserAccountInfo info;
  info.PlayFabId = Text(j, "PlayFabId");
  info.Created = Text(j, "Created");
  // The optional is set whenever the object is present, even if its members are missing and read
  // as empty strings. Test the optional to learn whether an identity was reported, then the text
  // inside it.
  if (const json* t = Member(j, "TitleInfo")) info.TitleInfo = UserTitleInfo{Text(*t, "DisplayName"), Text(*t, "Created")};
  if (const json* a = Member(j, "AndroidDeviceInfo")) info.AndroidDeviceInfo = UserAndroidDeviceInfo{Text(*a, "AndroidDeviceId")};
  if (const json* c = Member(j, "CustomIdInfo")) info.CustomIdInfo = UserCustomIdInfo{Text(*c, "CustomId")};
  if (const json* f = Member(j, "FacebookInfo"))
    info.FacebookInfo = UserFacebookInfo{Text(*f, "FacebookId"), Text(*f, "FullName")};
  if (const json* g = Member(j, "GoogleInfo"))
    info.GoogleInfo = UserGoogleInfo{Text(*g, "GoogleId"), Text(*g, "GoogleEmail"), Text(*g, "GoogleName")};
  return info;
}

UserDataMap ReadUserDataMap(const json& j) {
  RequireObject(j);
  UserDataMap map;
  for (const auto& [key, record] : j.items()) {
    // A record that is null or not an object fails the whole map; entries are not skipped one by
    // one.
    RequireObject(record);
    map[key] = UserDataRecord{Text(record, "Value"), Text(record, "LastUpdated"), Text(record, "Permission")};
  }
  return map;
}

GetPlayerCombinedInfoResultPayload ReadCombinedInfoPayload(const json& j) {
  RequireObject(j);
  GetPlayerCombinedInfoResultPayload payload;
  if (const json* account = Member(j, "AccountInfo")) payload.AccountInfo = ReadUserAccountInfo(*account);
  // An absent UserData leaves the optional empty, while {} gives an empty map, so "not sent" and
  // "no entries" stay apart.
  if (const json* data = Member(j, "UserData")) payload.UserData = ReadUserDataMap(*data);
  payload.UserDataVersion = Count(j, "UserDataVersion");
  return payload;
}

LoginResult ReadLoginResult(const json& data) {
  RequireObject(data);
  LoginResult result;
  result.PlayFabId = Text(data, "PlayFabId");
  result.SessionTicket = Text(data, "SessionTicket");
  result.NewlyCreated = Flag(data, "NewlyCreated");
  result.LastLoginTime = Text(data, "LastLoginTime");
  if (const json* payload = Member(data, "InfoResultPayload")) result.InfoResultPayload = ReadCombinedInfoPayload(*payload);
  // Text turns missing members into empty strings, so this is where an incomplete login is
  // refused. {"PlayFabId": "A1"} alone has no ticket and throws. other_error derives from
  // json::exception, so it reaches the same handlers as a wrong shape.
  if (result.SessionTicket.empty() || result.PlayFabId.empty())
    throw json::other_error::create(501, "login answer without a session", nullptr);
  return result;
}

GetPlayerCombinedInfoResult ReadCombinedInfoResult(const json& data) {
  RequireObject(data);
  GetPlayerCombinedInfoResult result;
  result.PlayFabId = Text(data, "PlayFabId");
  if (const json* payload = Member(data, "InfoResultPayload")) result.InfoResultPayload = ReadCombinedInfoPayload(*payload);
  return result;
}

GetUserDataResult ReadGetUserDataResult(const json& data) {
  RequireObject(data);
  GetUserDataResult result;
  if (const json* entries = Member(data, "Data")) result.Data = ReadUserDataMap(*entries);
  result.DataVersion = Count(data, "DataVersion");
  return result;
}

UpdateUserDataResult ReadUpdateUserDataResult(const json& data) {
  RequireObject(data);
  return UpdateUserDataResult{Count(data, "DataVersion")};
}

WriteEventResponse ReadWriteEventResponse(const json& data) {
  WriteEventResponse result;
  // Unlike the other readers, at and get make the id mandatory: a missing member, a null or data
  // that is not an object throws.
  result.EventId = data.at("EventId").get<std::string>();
  return result;
}

std::optional<PlayFabError> ReadError(const json& answer, long httpStatus) {
  if (!answer.is_object()) return std::nullopt;
  auto code = answer.find("errorCode");
  // An integer errorCode is what marks an answer as an error. Without it the result is nullopt,
  // whatever other members are there.
  if (code == answer.end() || !code->is_number_integer()) return std::nullopt;
  PlayFabError error;
  // The body's code wins over the transport's status. With {"errorCode": 1001} and httpStatus 400,
  // HttpCode becomes 400 and Error 1001. contains has to come first, because operator[] on a const
  // object needs the key to exist.
  error.HttpCode = answer.contains("code") && answer["code"].is_number_integer() ? answer["code"].get<int>()
                                                                                   : static_cast<int>(httpStatus);
  error.HttpStatus = answer.contains("status") && answer["status"].is_string() ? answer["status"].get<std::string>() : "";
  error.Error = code->get<int>();
  error.ErrorName = answer.contains("error") && answer["error"].is_string() ? answer["error"].get<std::string>() : "";
  error.ErrorMessage =
      answer.contains("errorMessage") && answer["errorMessage"].is_string() ? answer["errorMessage"].get<std::string>() : "";
  if (auto details = answer.find("errorDetails"); details != answer.end() && details->is_object()) {
    for (const auto& [field, messages] : details->items()) {
      if (!messages.is_array()) continue;
      // A field enters ErrorDetails only with its first string message, so empty or mistyped lists
      // leave no empty entry.
      for (const auto& message : messages)
        if (message.is_string()) error.ErrorDetails[field].push_back(message.get<std::string>());
    }
  }
  return error;
}

}  // namespace platform::playfab
