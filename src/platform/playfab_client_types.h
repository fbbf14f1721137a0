#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// What the game sends to and reads from the backend's Client calls, under the service's names.
namespace platform::playfab {

// Error codes the game tells apart. Transport and reading failures are the client's own.
namespace error_code {
inline constexpr int Empty = 0;               // the program's own failure (abandoned sign-in, ...)
inline constexpr int ConnectionError = 2;     // no answer: refused, timed out, cancelled
inline constexpr int JsonParseError = 3;      // an answer that is not the service's shape
inline constexpr int AccountNotFound = 1001;
inline constexpr int LinkedAccountAlreadyClaimed = 1012;
inline constexpr int NotAuthenticated = 1074;
inline constexpr int LinkedIdentifierAlreadyClaimed = 1118;
}  // namespace error_code

struct PlayFabError {
  int HttpCode = 0;
  std::string HttpStatus;
  int Error = error_code::Empty;  // the service's errorCode
  std::string ErrorName;          // the service's error name ("AccountNotFound")
  std::string ErrorMessage;
  std::map<std::string, std::vector<std::string>> ErrorDetails;

  std::string GenerateErrorReport() const;
};

struct UserAndroidDeviceInfo {
  std::string AndroidDeviceId;
};
struct UserCustomIdInfo {
  std::string CustomId;
};
struct UserFacebookInfo {
  std::string FacebookId;
  std::string FullName;
};
struct UserGoogleInfo {
  std::string GoogleId;
  std::string GoogleEmail;
  std::string GoogleName;
};
struct UserTitleInfo {
  std::string DisplayName;
  std::string Created;
};

struct UserAccountInfo {
  std::string PlayFabId;
  std::string Created;
  std::optional<UserTitleInfo> TitleInfo;
  std::optional<UserAndroidDeviceInfo> AndroidDeviceInfo;
  std::optional<UserCustomIdInfo> CustomIdInfo;
  std::optional<UserFacebookInfo> FacebookInfo;
  std::optional<UserGoogleInfo> GoogleInfo;
};

struct UserDataRecord {
  std::string Value;
  std::string LastUpdated;
  std::string Permission;
};
using UserDataMap = std::map<std::string, UserDataRecord>;

struct GetPlayerCombinedInfoRequestParams {
  bool GetUserAccountInfo = false;
  bool GetUserData = false;
  std::vector<std::string> UserDataKeys;  // none: all keys
};

struct GetPlayerCombinedInfoResultPayload {
  std::optional<UserAccountInfo> AccountInfo;
  std::optional<UserDataMap> UserData;
  unsigned UserDataVersion = 0;
};

struct LoginResult {
  std::string PlayFabId;
  std::string SessionTicket;
  bool NewlyCreated = false;
  std::string LastLoginTime;
  std::optional<GetPlayerCombinedInfoResultPayload> InfoResultPayload;
};

struct EmptyResult {};

struct LoginWithAndroidDeviceIDRequest {
  std::string AndroidDeviceId;
  std::string AndroidDevice;  // model name
  std::string OS;
  bool CreateAccount = false;
  std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
};
struct LinkAndroidDeviceIDRequest {
  std::string AndroidDeviceId;
  std::string AndroidDevice;
  std::string OS;
  bool ForceLink = false;
};
struct LoginWithCustomIDRequest {
  std::string CustomId;
  bool CreateAccount = false;
  std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
};
struct LinkCustomIDRequest {
  std::string CustomId;
  bool ForceLink = false;
};
struct LoginWithFacebookRequest {
  std::string AccessToken;
  bool CreateAccount = false;
  std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
};
struct LinkFacebookAccountRequest {
  std::string AccessToken;
  bool ForceLink = false;
};
struct LoginWithGoogleAccountRequest {
  std::string TitleId;  // empty: the client's configured title id
  std::string ServerAuthCode;
  bool CreateAccount = false;
  std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
};
struct LinkGoogleAccountRequest {
  std::string ServerAuthCode;
  bool ForceLink = false;
};
struct GetPlayerCombinedInfoRequest {
  std::string PlayFabId;  // empty: the current account
  GetPlayerCombinedInfoRequestParams InfoRequestParameters;
};
struct GetPlayerCombinedInfoResult {
  std::string PlayFabId;
  GetPlayerCombinedInfoResultPayload InfoResultPayload;
};
struct GetUserDataRequest {
  std::string PlayFabId;                          // empty: the current account
  std::optional<std::vector<std::string>> Keys;  // none: every key
};
struct GetUserDataResult {
  UserDataMap Data;
  unsigned DataVersion = 0;
};
struct UpdateUserDataRequest {
  std::map<std::string, std::optional<std::string>> Data;  // a null value removes the key
};
struct UpdateUserDataResult {
  unsigned DataVersion = 0;
};
// One play event for the signed-in player; Body is a JSON object's text.
struct WriteClientPlayerEventRequest {
  std::string EventName;
  std::string Body = "{}";
  std::optional<std::string> Timestamp;  // ISO 8601; none: the time it arrives
};
struct WriteEventResponse {
  std::string EventId;
};

template <class Result>
using ResultCallback = std::function<void(const Result&)>;
using ErrorCallback = std::function<void(const PlayFabError&)>;

}  // namespace platform::playfab
