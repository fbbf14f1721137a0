#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/playfab_client_api.h"

namespace testing_support {

// Passes every call on to the real client and writes down the keys of each UpdateUserData
// request; also counts the calls still waiting for an answer, so a test knows when a device
// has gone quiet.
class CountingPlayFabClient final : public platform::PlayFabClientApi {
 public:
  using Keys = std::set<std::string>;

  explicit CountingPlayFabClient(std::shared_ptr<platform::PlayFabClientApi> inner) : inner_(std::move(inner)) {}

  const std::vector<Keys>& Updates() const { return *updates_; }
  int Pending() const { return *pending_; }
  void ClearUpdates() { updates_->clear(); }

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
    Keys keys;
    for (const auto& [key, value] : request.Data) keys.insert(key);
    updates_->push_back(std::move(keys));
    Forward(&PlayFabClientApi::UpdateUserData, request, std::move(ok), std::move(fail));
  }

  const std::string& TitleId() const override { return inner_->TitleId(); }
  bool IsClientLoggedIn() const override { return inner_->IsClientLoggedIn(); }

 private:
  // The call counts as waiting until one of its two answers arrives.
  template <class Request, class Result>
  void Forward(void (PlayFabClientApi::*call)(const Request&, OnResult<Result>, OnError), const Request& request,
               OnResult<Result> ok, OnError fail) {
    ++*pending_;
    (inner_.get()->*call)(
        request,
        [pending = pending_, ok = std::move(ok)](const Result& result) {
          --*pending;
          if (ok) ok(result);
        },
        [pending = pending_, fail = std::move(fail)](const platform::playfab::PlayFabError& error) {
          --*pending;
          if (fail) fail(error);
        });
  }

  std::shared_ptr<platform::PlayFabClientApi> inner_;
  std::shared_ptr<std::vector<Keys>> updates_ = std::make_shared<std::vector<Keys>>();
  std::shared_ptr<int> pending_ = std::make_shared<int>(0);
};

}  // namespace testing_support
