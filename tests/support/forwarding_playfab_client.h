/*
 * Wraps a PlayFab client so that a subclass can watch requests and control their answers. Each
 * request override passes its member pointer, request and callbacks to Forward, which calls
 * OnRequest and then the same method on the inner client with both callbacks wrapped. When the
 * inner client answers, the wrapper goes through Route to Deliver as a closure that a subclass may
 * run at once or keep for later. TitleId and IsClientLoggedIn go straight to the inner client and
 * touch neither hook.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/playfab_client_api.h"

namespace testing_support {

// Passes every call on to another client; a test's client says what happens around it: when a
// request goes out, and how its answer (result or error) reaches the caller. Made with
// make_shared, so that an answer arriving after the client is gone is still delivered.
class ForwardingPlayFabClient : public platform::PlayFabClientApi,
                                public std::enable_shared_from_this<ForwardingPlayFabClient> {
 public:
  // The inner client must not be null: the forwarding methods dereference it without a check.
  explicit ForwardingPlayFabClient(std::shared_ptr<platform::PlayFabClientApi> inner) : inner_(std::move(inner)) {}

  void LoginWithAndroidDeviceID(const platform::playfab::LoginWithAndroidDeviceIDRequest& request,
                                OnResult<platform::playfab::LoginResult> ok, OnError fail) override {
    Forward(&PlayFabClientApi::LoginWithAndroidDeviceID, request, std::move(ok), std::move(fail));
  }
  void LinkAndroidDeviceID(const platform::playfab::LinkAndroidDeviceIDRequest& request,
                           OnResult<platform::playfab::EmptyResult> ok, OnError fail) override {
    Forward(&PlayFabClientApi::LinkAndroidDeviceID, request, std::move(ok), std::move(fail));
  }
  void LoginWithCustomID(const platform::playfab::LoginWithCustomIDRequest& request,
                         OnResult<platform::playfab::LoginResult> ok, OnError fail) override {
    Forward(&PlayFabClientApi::LoginWithCustomID, request, std::move(ok), std::move(fail));
  }
  void LinkCustomID(const platform::playfab::LinkCustomIDRequest& request, OnResult<platform::playfab::EmptyResult> ok,
                    OnError fail) override {
    Forward(&PlayFabClientApi::LinkCustomID, request, std::move(ok), std::move(fail));
  }
  void LoginWithFacebook(const platform::playfab::LoginWithFacebookRequest& request,
                         OnResult<platform::playfab::LoginResult> ok, OnError fail) override {
    Forward(&PlayFabClientApi::LoginWithFacebook, request, std::move(ok), std::move(fail));
  }
  void LinkFacebookAccount(const platform::playfab::LinkFacebookAccountRequest& request,
                           OnResult<platform::playfab::EmptyResult> ok, OnError fail) override {
    Forward(&PlayFabClientApi::LinkFacebookAccount, request, std::move(ok), std::move(fail));
  }
  void LoginWithGoogleAccount(const platform::playfab::LoginWithGoogleAccountRequest& request,
                              OnResult<platform::playfab::LoginResult> ok, OnError fail) override {
    Forward(&PlayFabClientApi::LoginWithGoogleAccount, request, std::move(ok), std::move(fail));
  }
  void LinkGoogleAccount(const platform::playfab::LinkGoogleAccountRequest& request,
                         OnResult<platform::playfab::EmptyResult> ok, OnError fail) override {
    Forward(&PlayFabClientApi::LinkGoogleAccount, request, std::move(ok), std::move(fail));
  }
  void GetPlayerCombinedInfo(const platform::playfab::GetPlayerCombinedInfoRequest& request,
                             OnResult<platform::playfab::GetPlayerCombinedInfoResult> ok, OnError fail) override {
    Forward(&PlayFabClientApi::GetPlayerCombinedInfo, request, std::move(ok), std::move(fail));
  }
  void GetUserData(const platform::playfab::GetUserDataRequest& request,
                   OnResult<platform::playfab::GetUserDataResult> ok, OnError fail) override {
    Forward(&PlayFabClientApi::GetUserData, request, std::move(ok), std::move(fail));
  }
  void UpdateUserData(const platform::playfab::UpdateUserDataRequest& request,
                      OnResult<platform::playfab::UpdateUserDataResult> ok, OnError fail) override {
    Forward(&PlayFabClientApi::UpdateUserData, request, std::move(ok), std::move(fail));
  }

  void WritePlayerEvent(const platform::playfab::WriteClientPlayerEventRequest& request,
                        OnResult<platform::playfab::WriteEventResponse> ok, OnError fail) override {
    Forward(&PlayFabClientApi::WritePlayerEvent, request, std::move(ok), std::move(fail));
  }

  // The reference belongs to the inner client's string, so it is valid no longer than that client
  // keeps it.
  const std::string& TitleId() const override { return inner_->TitleId(); }
  bool IsClientLoggedIn() const override { return inner_->IsClientLoggedIn(); }

 protected:
  // Once per request, before it goes out.
  virtual void OnRequest() {}
  // Hands one answer to its caller; the default does so at once.
  virtual void Deliver(std::function<void()> answer) { answer(); }

 private:
  // Request and Result are deduced from the arguments, so one body serves results and errors of
  // all the request types. The call goes through a pointer to the interface's method and is
  // dispatched virtually, so it reaches the inner client's own override.
  template <class Request, class Result>
  void Forward(void (PlayFabClientApi::*call)(const Request&, OnResult<Result>, OnError), const Request& request,
               OnResult<Result> ok, OnError fail) {
    // Runs before the inner call, so a subclass acts first even when the inner client answers
    // inside that call.
    OnRequest();
    (inner_.get()->*call)(
        request,
        [self = weak_from_this(), ok = std::move(ok)](const Result& result) {
          // The result is copied into the closure because Deliver may run it long after the
          // reference passed here has gone. The inner client is always given a callable; whether
          // the caller supplied one is checked only when the answer runs.
          Route(self, [ok, result] {
            if (ok) ok(result);
          });
        },
        [self = weak_from_this(), fail = std::move(fail)](const platform::playfab::PlayFabError& error) {
          // Errors take the same path as results, so a subclass that delays or reorders answers in
          // Deliver treats both alike.
          Route(self, [fail, error] {
            if (fail) fail(error);
          });
        });
  }

  // Static, with a weak pointer, because the client may already be destroyed when the answer
  // comes. A client not owned by a shared_ptr has an empty weak pointer too, so its answers skip
  // Deliver and run directly.
  static void Route(const std::weak_ptr<ForwardingPlayFabClient>& self, std::function<void()> answer) {
    // The locked pointer keeps the client alive until Deliver returns, even if the answer drops
    // the last other reference to it.
    if (auto client = self.lock())
      client->Deliver(std::move(answer));
    else
      answer();
  }

  std::shared_ptr<platform::PlayFabClientApi> inner_;
};

}  // namespace testing_support
