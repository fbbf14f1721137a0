/*
 * Turns typed requests into JSON posts and their answers into typed results or a PlayFabError.
 * Each public call builds a body and hands it to Call, the logins by way of Login, which stores
 * the session ticket that later calls send. ReadAnswer sorts every HTTP response into a result or
 * an error, and problems found before sending go through FailSoon instead. A login must have
 * succeeded before the calls marked Access::Session can reach the server.
 */
#include "platform/playfab_client.h"

#include <variant>

#include "engine/engine.h"
#include "platform/launch_settings.h"
#include "platform/playfab_client_json.h"

namespace platform {

using nlohmann::json;
using namespace playfab;

namespace {

// Errors made on this side use the same type as the server's, so callers need one handler for
// both. Fields not set here keep their defaults.
PlayFabError LocalError(int code, std::string name, std::string message) {
  PlayFabError error;
  error.Error = code;
  error.ErrorName = std::move(name);
  error.ErrorMessage = std::move(message);
  return error;
}

// Call adds "/Client/" itself, so "base//" must become "base" to avoid a doubled slash in the URL.
// A text of slashes alone becomes empty.
std::string WithoutTrailingSlash(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

// The answer's data, or the error it stands for.
template <class Result>
std::variant<Result, PlayFabError> ReadAnswer(const HttpResponse& response, Result (*read)(const json&)) {
  // Without an answer there is no body to parse, so the transport's own message is passed on.
  if (!response.answered)
    return LocalError(error_code::ConnectionError, "ConnectionError", response.transportError);
  // With exceptions turned off, malformed text gives a discarded value, which the next check turns
  // into an error.
  json answer = json::parse(response.body, nullptr, false);
  if (answer.is_discarded())
    return LocalError(error_code::JsonParseError, "JsonParseError",
                      "unreadable answer (HTTP " + std::to_string(response.status) + ")");
  // Asked before the general check below, so an error the server describes is reported in its own
  // terms and not as an unexpected answer.
  if (auto error = ReadError(answer, response.status)) return *error;
  // The HTTP status and the code inside the body must both be 200. A body of {"code":200} without
  // "data" passes those two tests and still fails here.
  const bool ok = response.status == 200 && answer.is_object() && answer.value("code", 0) == 200 &&
                  answer.contains("data");
  if (!ok)
    return LocalError(error_code::JsonParseError, "JsonParseError",
                      "unexpected answer (HTTP " + std::to_string(response.status) + ")");
  try {
    // The readers signal a missing or mistyped field by throwing; catching it here makes it reach
    // the caller through onError like other failures.
    return read(answer["data"]);
  } catch (const json::exception& e) {
    return LocalError(error_code::JsonParseError, "JsonParseError", std::string("unexpected answer: ") + e.what());
  }
}

// Calls without a result still check the shape of the data: {} is accepted, while null or a list
// throws the exception that ReadAnswer turns into a JsonParseError.
EmptyResult ReadEmpty(const json& data) {
  if (!data.is_object()) throw json::type_error::create(302, "answer data is not an object", nullptr);
  return {};
}

json LinkBody(json body, bool forceLink) {
  body["ForceLink"] = forceLink;
  return body;
}

json LoginBody(json body, bool createAccount, const std::optional<GetPlayerCombinedInfoRequestParams>& info) {
  body["CreateAccount"] = createAccount;
  // Left out altogether when unset, not sent as null.
  if (info) body["InfoRequestParameters"] = ToJson(*info);
  return body;
}

}  // namespace

// The HTTP options keep their defaults.
PlayFabClientSettings PlayFabClientSettings::FromLaunchSettings() {
  const auto& launch = LaunchSettings::Current();
  PlayFabClientSettings settings;
  settings.baseUrl = launch.backendUrl;
  settings.titleId = launch.titleId;
  return settings;
}

// The parameter has been moved from by the time http_ is built, so its options come from
// settings_. That works because settings_ is declared before http_ in the class.
PlayFabClient::PlayFabClient(PlayFabClientSettings settings) : settings_(std::move(settings)), http_(settings_.http) {
  settings_.baseUrl = WithoutTrailingSlash(settings_.baseUrl);
}

PlayFabClient::~PlayFabClient() = default;

// Used for the login bodies; calls with a session are sent without the title id.
json PlayFabClient::WithTitle(json body) const {
  body["TitleId"] = settings_.titleId;
  return body;
}

void PlayFabClient::FailSoon(PlayFabError error, OnError onError) {
  // Callbacks never run inside the call that asked, so callers see one order of events.
  std::weak_ptr<bool> alive = alive_;
  // The queued task holds its own copies and a weak pointer, not `this`. If the client is
  // destroyed before the queue gets to it, the lock fails and the callback is dropped.
  engine::Engine::Current().mainThreadQueue()->Post([alive, error = std::move(error), onError = std::move(onError)] {
    if (alive.lock() && onError) onError(error);
  });
}

// The shared path of all requests: build the URL and headers, check the session, send, then read
// the answer with `read`. For "GetUserData" the URL is the base followed by /Client/GetUserData.
// At most one of the two callbacks runs, and either may be empty.
template <class Result>
void PlayFabClient::Call(const std::string& name, json body, Access access, Result (*read)(const json&),
                         OnResult<Result> onResult, OnError onError) {
  HttpRequest request;
  request.url = settings_.baseUrl + "/Client/" + name;
  request.headers.emplace_back("Content-Type", "application/json");
  request.headers.emplace_back("Accept", "application/json");
  if (access == Access::Session) {
    // Checked when the call is made, so a session call issued right after a login call, before its
    // answer has arrived, fails on the first login.
    if (sessionTicket_.empty()) {
      FailSoon(LocalError(error_code::NotAuthenticated, "NotAuthenticated", "Must be logged in to call this method"),
               std::move(onError));
      return;
    }
    // The ticket is copied into the request, so a login that finishes later does not affect one
    // already sent.
    request.headers.emplace_back("X-Authorization", sessionTicket_);
  }
  request.body = body.dump();
  // The HTTP client runs no callback once it is gone, and it dies with this object.
  http_.Send(std::move(request), [read, onResult = std::move(onResult), onError = std::move(onError)](
                                     HttpResponse response) {
    auto outcome = ReadAnswer(response, read);
    if (auto* error = std::get_if<PlayFabError>(&outcome)) {
      if (onError) onError(*error);
    } else if (onResult) {
      onResult(std::get<Result>(outcome));
    }
  });
}

// Wraps the caller's callback so that the session is recorded first. A failed login goes straight
// to onError and leaves an earlier session as it was.
void PlayFabClient::Login(const std::string& name, json body, OnResult<LoginResult> onResult, OnError onError) {
  Call<LoginResult>(
      name, WithTitle(std::move(body)), Access::Anonymous, &ReadLoginResult,
      [this, onResult = std::move(onResult)](const LoginResult& result) {
        // Stored before onResult runs, so the callback can already make session calls. With two
        // logins under way, the answer handled last decides the session.
        sessionTicket_ = result.SessionTicket;
        playFabId_ = result.PlayFabId;
        if (onResult) onResult(result);
      },
      std::move(onError));
}

void PlayFabClient::LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& r, OnResult<LoginResult> onResult,
                                             OnError onError) {
  json body{{"AndroidDeviceId", r.AndroidDeviceId}, {"AndroidDevice", r.AndroidDevice}, {"OS", r.OS}};
  Login("LoginWithAndroidDeviceID", LoginBody(std::move(body), r.CreateAccount, r.InfoRequestParameters),
        std::move(onResult), std::move(onError));
}

// Linking adds the device to the account already logged in, so it needs a session, and success
// carries no data.
void PlayFabClient::LinkAndroidDeviceID(const LinkAndroidDeviceIDRequest& r, OnResult<EmptyResult> onResult,
                                        OnError onError) {
  json body{{"AndroidDeviceId", r.AndroidDeviceId}, {"AndroidDevice", r.AndroidDevice}, {"OS", r.OS}};
  Call<EmptyResult>("LinkAndroidDeviceID", LinkBody(std::move(body), r.ForceLink), Access::Session, &ReadEmpty,
                    std::move(onResult), std::move(onError));
}

void PlayFabClient::LoginWithCustomID(const LoginWithCustomIDRequest& r, OnResult<LoginResult> onResult,
                                      OnError onError) {
  Login("LoginWithCustomID", LoginBody(json{{"CustomId", r.CustomId}}, r.CreateAccount, r.InfoRequestParameters),
        std::move(onResult), std::move(onError));
}

void PlayFabClient::LinkCustomID(const LinkCustomIDRequest& r, OnResult<EmptyResult> onResult, OnError onError) {
  Call<EmptyResult>("LinkCustomID", LinkBody(json{{"CustomId", r.CustomId}}, r.ForceLink), Access::Session, &ReadEmpty,
                    std::move(onResult), std::move(onError));
}

void PlayFabClient::LoginWithFacebook(const LoginWithFacebookRequest& r, OnResult<LoginResult> onResult,
                                      OnError onError) {
  Login("LoginWithFacebook",
        LoginBody(json{{"AccessToken", r.AccessToken}}, r.CreateAccount, r.InfoRequestParameters),
        std::move(onResult), std::move(onError));
}

void PlayFabClient::LinkFacebookAccount(const LinkFacebookAccountRequest& r, OnResult<EmptyResult> onResult,
                                        OnError onError) {
  Call<EmptyResult>("LinkFacebookAccount", LinkBody(json{{"AccessToken", r.AccessToken}}, r.ForceLink), Access::Session,
                    &ReadEmpty, std::move(onResult), std::move(onError));
}

void PlayFabClient::LoginWithGoogleAccount(const LoginWithGoogleAccountRequest& r, OnResult<LoginResult> onResult,
                                           OnError onError) {
  json body = LoginBody(json{{"ServerAuthCode", r.ServerAuthCode}}, r.CreateAccount, r.InfoRequestParameters);
  body = WithTitle(std::move(body));
  if (!r.TitleId.empty()) body["TitleId"] = r.TitleId;
  Login("LoginWithGoogleAccount", std::move(body), std::move(onResult), std::move(onError));
}

void PlayFabClient::LinkGoogleAccount(const LinkGoogleAccountRequest& r, OnResult<EmptyResult> onResult,
                                      OnError onError) {
  Call<EmptyResult>("LinkGoogleAccount", LinkBody(json{{"ServerAuthCode", r.ServerAuthCode}}, r.ForceLink),
                    Access::Session, &ReadEmpty, std::move(onResult), std::move(onError));
}

void PlayFabClient::GetPlayerCombinedInfo(const GetPlayerCombinedInfoRequest& r,
                                          OnResult<GetPlayerCombinedInfoResult> onResult, OnError onError) {
  json body{{"InfoRequestParameters", ToJson(r.InfoRequestParameters)}};
  // An empty id is left out of the body, not sent as an empty string.
  if (!r.PlayFabId.empty()) body["PlayFabId"] = r.PlayFabId;
  Call<GetPlayerCombinedInfoResult>("GetPlayerCombinedInfo", std::move(body), Access::Session, &ReadCombinedInfoResult,
                                    std::move(onResult), std::move(onError));
}

void PlayFabClient::GetUserData(const GetUserDataRequest& r, OnResult<GetUserDataResult> onResult, OnError onError) {
  // Starts as an object because a default json value is null and would be sent as "null" when
  // neither field is set.
  json body = json::object();
  if (!r.PlayFabId.empty()) body["PlayFabId"] = r.PlayFabId;
  // An unset key list is omitted, while a set one is sent even if it is empty.
  if (r.Keys) body["Keys"] = *r.Keys;
  Call<GetUserDataResult>("GetUserData", std::move(body), Access::Session, &ReadGetUserDataResult, std::move(onResult),
                          std::move(onError));
}

void PlayFabClient::UpdateUserData(const UpdateUserDataRequest& r, OnResult<UpdateUserDataResult> onResult,
                                   OnError onError) {
  Call<UpdateUserDataResult>("UpdateUserData", ToJson(r), Access::Session, &ReadUpdateUserDataResult,
                             std::move(onResult), std::move(onError));
}

void PlayFabClient::WritePlayerEvent(const WriteClientPlayerEventRequest& r, OnResult<WriteEventResponse> onResult,
                                     OnError onError) {
  json body{{"EventName", r.EventName}};
  // The event's details arrive as JSON text and are parsed so that they nest as an object, not as
  // a quoted string.
  json details = json::parse(r.Body, nullptr, false);
  // One test covers both cases: malformed text such as "{" is discarded and so is no object, and
  // valid text such as "[1]" is a list. It comes before the session check, so a bad body is
  // reported even when nobody is logged in.
  if (!details.is_object()) {
    FailSoon(LocalError(error_code::Empty, "InvalidParams", "An event's body must be a JSON object"),
             std::move(onError));
    return;
  }
  body["Body"] = std::move(details);
  if (r.Timestamp) body["Timestamp"] = *r.Timestamp;
  Call<WriteEventResponse>("WritePlayerEvent", std::move(body), Access::Session, &ReadWriteEventResponse,
                           std::move(onResult), std::move(onError));
}

}  // namespace platform
