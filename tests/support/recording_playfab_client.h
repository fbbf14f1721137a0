/*
 * Stands in for the PlayFab service in save tests, with one account held in memory. A request does
 * its work on the spot: it reads or changes serverData, notes the call and takes the next scripted
 * error code. Only the answer waits, posted to the current engine's main thread queue, so an
 * engine must exist when a request is made and its queue must run before a callback fires. Logins,
 * links and the combined info request always succeed.
 */
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/playfab_client_api.h"

namespace save_tests {

// A backend that keeps one account's user data and writes down every data request. Answers
// arrive later on the main thread; scripted error codes make the next calls of a kind fail.
class RecordingPlayFabClient final : public platform::PlayFabClientApi {
 public:
  using Entries = std::map<std::string, std::optional<std::string>>;

  std::string playFabId = "PLAYER1";
  // Tests may fill or inspect this directly; successful updates change it, and reads take a copy
  // of it.
  std::map<std::string, std::string> serverData;
  std::vector<Entries> updates;  // every UpdateUserData request, in order
  int getUserDataCalls = 0;
  // Each call takes one code from the front, and 0 means success: {0, 500} lets the first update
  // through and fails the second. An empty queue means success.
  std::deque<int> failUpdates;  // error codes for the next UpdateUserData calls
  std::deque<int> failGets;     // and for the next GetUserData calls

  void LoginWithAndroidDeviceID(const platform::playfab::LoginWithAndroidDeviceIDRequest&,
                                OnResult<platform::playfab::LoginResult> ok, OnError fail) override {
    Login(ok);
  }
  void LinkAndroidDeviceID(const platform::playfab::LinkAndroidDeviceIDRequest&,
                           OnResult<platform::playfab::EmptyResult> ok, OnError fail) override {
    // Linking changes no state here; it just reports success.
    Post(0, platform::playfab::EmptyResult{}, ok, fail);
  }
  void LoginWithCustomID(const platform::playfab::LoginWithCustomIDRequest&,
                         OnResult<platform::playfab::LoginResult> ok, OnError fail) override {
    Login(ok);
  }
  void LinkCustomID(const platform::playfab::LinkCustomIDRequest&, OnResult<platform::playfab::EmptyResult> ok,
                    OnError fail) override {
    Post(0, platform::playfab::EmptyResult{}, ok, fail);
  }
  void LoginWithFacebook(const platform::playfab::LoginWithFacebookRequest&,
                         OnResult<platform::playfab::LoginResult> ok, OnError fail) override {
    Login(ok);
  }
  void LinkFacebookAccount(const platform::playfab::LinkFacebookAccountRequest&,
                           OnResult<platform::playfab::EmptyResult> ok, OnError fail) override {
    Post(0, platform::playfab::EmptyResult{}, ok, fail);
  }
  void LoginWithGoogleAccount(const platform::playfab::LoginWithGoogleAccountRequest&,
                              OnResult<platform::playfab::LoginResult> ok, OnError fail) override {
    Login(ok);
  }
  void LinkGoogleAccount(const platform::playfab::LinkGoogleAccountRequest&,
                         OnResult<platform::playfab::EmptyResult> ok, OnError fail) override {
    Post(0, platform::playfab::EmptyResult{}, ok, fail);
  }
  void GetPlayerCombinedInfo(const platform::playfab::GetPlayerCombinedInfoRequest&,
                             OnResult<platform::playfab::GetPlayerCombinedInfoResult> ok, OnError fail) override {
    // The request's contents are ignored: the account and all its user data come back whatever was
    // asked for. This neither raises getUserDataCalls nor uses up a code from failGets.
    platform::playfab::GetPlayerCombinedInfoResult result;
    result.PlayFabId = playFabId;
    result.InfoResultPayload.AccountInfo = platform::playfab::UserAccountInfo{};
    result.InfoResultPayload.AccountInfo->PlayFabId = playFabId;
    result.InfoResultPayload.AccountInfo->CustomIdInfo = platform::playfab::UserCustomIdInfo{"editor"};
    result.InfoResultPayload.UserData = UserData();
    Post(0, result, ok, fail);
  }
  void GetUserData(const platform::playfab::GetUserDataRequest& request,
                   OnResult<platform::playfab::GetUserDataResult> ok, OnError fail) override {
    // Counts failed reads as well, since the code is taken only further down.
    ++getUserDataCalls;
    platform::playfab::GetUserDataResult result;
    result.Data = UserData();
    // Without Keys all entries are returned. With Keys only the named ones stay, so a list that is
    // present but empty returns nothing, and unknown keys are simply absent.
    if (request.Keys) std::erase_if(result.Data, [&](const auto& entry) {
        for (const auto& key : *request.Keys)
          if (key == entry.first) return false;
        return true;
      });
    Post(Next(failGets), result, ok, fail);
  }
  void UpdateUserData(const platform::playfab::UpdateUserDataRequest& request,
                      OnResult<platform::playfab::UpdateUserDataResult> ok, OnError fail) override {
    // Recorded before the outcome is known, so refused updates appear in the list too and a retry
    // shows up as another entry.
    updates.push_back(request.Data);
    const int code = Next(failUpdates);
    // A failed update leaves serverData as it was. A successful one applies at once, before its
    // answer is delivered, so a read made in between already sees the new values.
    if (code == 0)
      for (const auto& [key, value] : request.Data) {
        // An entry without a value deletes its key; keys the request does not mention are kept.
        if (value)
          serverData[key] = *value;
        else
          serverData.erase(key);
      }
    Post(code, platform::playfab::UpdateUserDataResult{}, ok, fail);
  }

  const std::string& TitleId() const override { return titleId_; }
  bool IsClientLoggedIn() const override { return loggedIn_; }

  // The number of entries in each update, in order: a request with 3 keys followed by one with 1
  // gives {3, 1}. Deletions count as entries.
  std::vector<std::size_t> UpdateSizes() const {
    std::vector<std::size_t> sizes;
    for (const auto& update : updates) sizes.push_back(update.size());
    return sizes;
  }

 private:
  platform::playfab::UserDataMap UserData() const {
    platform::playfab::UserDataMap map;
    for (const auto& [key, value] : serverData) map[key] = {value, "", "Private"};
    return map;
  }
  static int Next(std::deque<int>& codes) {
    if (codes.empty()) return 0;
    const int code = codes.front();
    codes.pop_front();
    return code;
  }
  // The client counts as logged in from the moment of the request, before the callback runs. No
  // error callback is needed because the code is fixed at 0.
  void Login(OnResult<platform::playfab::LoginResult> ok) {
    platform::playfab::LoginResult result;
    result.PlayFabId = playFabId;
    result.SessionTicket = "ticket";
    loggedIn_ = true;
    Post(0, result, ok, nullptr);
  }
  template <class Result>
  void Post(int code, Result result, OnResult<Result> ok, OnError fail) {
    // The closure owns copies of the result and callbacks and does not capture this, so an answer
    // still arrives after the client is destroyed, and later changes to serverData do not alter
    // it.
    engine::Engine::Current().mainThreadQueue()->Post([code, result, ok, fail] {
      if (code == 0) {
        if (ok) ok(result);
        return;
      }
      platform::playfab::PlayFabError error;
      error.Error = code;
      // Name and message are built from the code, so 500 gives "Recorded500" and "recorded error
      // 500".
      error.ErrorName = "Recorded" + std::to_string(code);
      error.ErrorMessage = "recorded error " + std::to_string(code);
      if (fail) fail(error);
    });
  }

  std::string titleId_ = "SAVETESTS";
  bool loggedIn_ = false;
};

}  // namespace save_tests
