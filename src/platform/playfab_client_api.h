/*
 * Sets the boundary between the game and the backend's account and player-data calls, so callers
 * depend on an abstract interface and not on the code that talks to the service. A request goes in
 * as a plain struct, and its answer comes back as a typed result or a PlayFabError through the
 * callbacks. Login and link calls come in pairs, one pair for each kind of identity.
 */
#pragma once

#include <string>

#include "platform/playfab_client_types.h"

namespace platform {

// The backend's Client calls the game uses. Each call ends with exactly one of its two
// callbacks, later, on the main thread. The last successful login chooses the current account,
// on which every other call acts.
class PlayFabClientApi {
 public:
  // Each method names its result type, so a lambda converts to the right std::function. The
  // callback gets a const reference; copy what must outlive the call.
  template <class Result>
  using OnResult = playfab::ResultCallback<Result>;
  using OnError = playfab::ErrorCallback;

  virtual ~PlayFabClientApi() = default;

  virtual void LoginWithAndroidDeviceID(const playfab::LoginWithAndroidDeviceIDRequest& request,
                                        OnResult<playfab::LoginResult> onResult, OnError onError) = 0;
  // Acts on the current account, so a login has to succeed first. ForceLink starts as false.
  virtual void LinkAndroidDeviceID(const playfab::LinkAndroidDeviceIDRequest& request,
                                   OnResult<playfab::EmptyResult> onResult, OnError onError) = 0;
  virtual void LoginWithCustomID(const playfab::LoginWithCustomIDRequest& request,
                                 OnResult<playfab::LoginResult> onResult, OnError onError) = 0;
  virtual void LinkCustomID(const playfab::LinkCustomIDRequest& request, OnResult<playfab::EmptyResult> onResult,
                            OnError onError) = 0;
  virtual void LoginWithFacebook(const playfab::LoginWithFacebookRequest& request,
                                 OnResult<playfab::LoginResult> onResult, OnError onError) = 0;
  virtual void LinkFacebookAccount(const playfab::LinkFacebookAccountRequest& request,
                                   OnResult<playfab::EmptyResult> onResult, OnError onError) = 0;
  virtual void LoginWithGoogleAccount(const playfab::LoginWithGoogleAccountRequest& request,
                                      OnResult<playfab::LoginResult> onResult, OnError onError) = 0;
  virtual void LinkGoogleAccount(const playfab::LinkGoogleAccountRequest& request,
                                 OnResult<playfab::EmptyResult> onResult, OnError onError) = 0;
  // Both flags in InfoRequestParameters start as false, so a caller has to switch on each part it
  // wants to read.
  virtual void GetPlayerCombinedInfo(const playfab::GetPlayerCombinedInfoRequest& request,
                                     OnResult<playfab::GetPlayerCombinedInfoResult> onResult, OnError onError) = 0;
  virtual void GetUserData(const playfab::GetUserDataRequest& request, OnResult<playfab::GetUserDataResult> onResult,
                           OnError onError) = 0;
  virtual void UpdateUserData(const playfab::UpdateUserDataRequest& request,
                              OnResult<playfab::UpdateUserDataResult> onResult, OnError onError) = 0;

  // Clients that do not report play events refuse them.
  virtual void WritePlayerEvent(const playfab::WriteClientPlayerEventRequest& request,
                                OnResult<playfab::WriteEventResponse> onResult, OnError onError);

  // Returns a reference, so an implementation must keep the string as a member, not build it for
  // the call.
  virtual const std::string& TitleId() const = 0;
  virtual bool IsClientLoggedIn() const = 0;
};

}  // namespace platform
