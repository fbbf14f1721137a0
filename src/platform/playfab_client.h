/*
 * Declares a client that keeps one login session and sends its calls over its own HTTP client.
 * Answers come back through callbacks, and a successful login replaces the ticket and account id
 * that the object holds. Destroying the client also ends delivery of callbacks still outstanding,
 * which rests on the last two members.
 */
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/http_client.h"
#include "platform/playfab_client_api.h"

namespace platform {

struct PlayFabClientSettings {
  std::string baseUrl;  // "https://<title>.playfabapi.com", or the development backend
  std::string titleId;
  HttpClientOptions http;

  // From --backend and --title-id.
  static PlayFabClientSettings FromLaunchSettings();
};

// The Client calls as `POST {base}/Client/<Call>` with JSON bodies. The session ticket of the
// last successful login goes in X-Authorization. A call that needs a session while there is
// none fails with NotAuthenticated without sending anything.
class PlayFabClient final : public PlayFabClientApi {
 public:
  explicit PlayFabClient(PlayFabClientSettings settings);
  ~PlayFabClient() override;

  void LoginWithAndroidDeviceID(const playfab::LoginWithAndroidDeviceIDRequest& request,
                                OnResult<playfab::LoginResult> onResult, OnError onError) override;
  void LinkAndroidDeviceID(const playfab::LinkAndroidDeviceIDRequest& request, OnResult<playfab::EmptyResult> onResult,
                           OnError onError) override;
  void LoginWithCustomID(const playfab::LoginWithCustomIDRequest& request, OnResult<playfab::LoginResult> onResult,
                         OnError onError) override;
  void LinkCustomID(const playfab::LinkCustomIDRequest& request, OnResult<playfab::EmptyResult> onResult,
                    OnError onError) override;
  void LoginWithFacebook(const playfab::LoginWithFacebookRequest& request, OnResult<playfab::LoginResult> onResult,
                         OnError onError) override;
  void LinkFacebookAccount(const playfab::LinkFacebookAccountRequest& request, OnResult<playfab::EmptyResult> onResult,
                           OnError onError) override;
  void LoginWithGoogleAccount(const playfab::LoginWithGoogleAccountRequest& request,
                              OnResult<playfab::LoginResult> onResult, OnError onError) override;
  void LinkGoogleAccount(const playfab::LinkGoogleAccountRequest& request, OnResult<playfab::EmptyResult> onResult,
                         OnError onError) override;
  void GetPlayerCombinedInfo(const playfab::GetPlayerCombinedInfoRequest& request,
                             OnResult<playfab::GetPlayerCombinedInfoResult> onResult, OnError onError) override;
  void GetUserData(const playfab::GetUserDataRequest& request, OnResult<playfab::GetUserDataResult> onResult,
                   OnError onError) override;
  void UpdateUserData(const playfab::UpdateUserDataRequest& request, OnResult<playfab::UpdateUserDataResult> onResult,
                      OnError onError) override;
  void WritePlayerEvent(const playfab::WriteClientPlayerEventRequest& request,
                        OnResult<playfab::WriteEventResponse> onResult, OnError onError) override;

  const std::string& TitleId() const override { return settings_.titleId; }
  // Tells that a ticket is held, not that the server still accepts it; nothing in this class
  // clears it after a failed call.
  bool IsClientLoggedIn() const override { return !sessionTicket_.empty(); }
  // The account of the last successful login.
  const std::string& CurrentPlayFabId() const { return playFabId_; }

 private:
  // Session calls require a ticket and send it; Anonymous ones do neither, which lets a login work
  // before there is a session.
  enum class Access { Anonymous, Session };

  // `read` turns the answer's "data" into a Result and throws a json exception when the shape is
  // wrong.
  template <class Result>
  void Call(const std::string& name, nlohmann::json body, Access access, Result (*read)(const nlohmann::json&),
            OnResult<Result> onResult, OnError onError);
  void Login(const std::string& name, nlohmann::json body, OnResult<playfab::LoginResult> onResult, OnError onError);
  // Reports an error found before sending, by way of the main thread's queue.
  void FailSoon(playfab::PlayFabError error, OnError onError);
  nlohmann::json WithTitle(nlohmann::json body) const;

  PlayFabClientSettings settings_;
  // Empty until a login succeeds, which is the test for having no session.
  std::string sessionTicket_;
  std::string playFabId_;
  // Only its lifetime matters: queued failures watch it through a weak pointer, and the bool's
  // value is not read.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // Declared last so that it is destroyed first, while the members its callbacks use through
  // `this` still exist. It also has to follow settings_, which supplies its options.
  HttpClient http_;
};

}  // namespace platform
