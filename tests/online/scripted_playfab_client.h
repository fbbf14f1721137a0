/*
 * Records each backend call in sent and posts its answer to the engine's main-thread queue, so no
 * callback runs inside the call itself. The login calls pass through Login, which also marks the
 * client as logged in, and then join the others in Answer, where the next scripted code for that
 * call name picks success or failure. Codes and payload have to be set before the call they are
 * meant for, and an engine must be current when a call is made. A test then lets the queue run and
 * inspects sent.
 */
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/playfab_client_api.h"

namespace testing_support {

// A backend client whose answers the test scripts per call: success, or an error code. Answers
// arrive later on the main thread, as the real client's do. Unscripted calls succeed.
class ScriptedPlayFabClient final : public platform::PlayFabClientApi {
 public:
  struct Sent {
    std::string call;
    // GetPlayerCombinedInfo stores its GetUserData request flag here instead. GetUserData and
    // UpdateUserData leave it false.
    bool flag = false;       // CreateAccount or ForceLink
    std::string identity;    // the id, token or code sent
    // Filled only by LoginWithGoogleAccount; the other calls leave it empty.
    std::string titleId;
  };

  // Scripted outcomes per call name, used in order; 0 means success.
  void Script(const std::string& call, std::vector<int> errorCodes) {
    // Codes join the end of the queue, so {0, 5} lets the first such call succeed, fails the
    // second with 5 and lets later ones succeed again. Scripting the same name twice extends the
    // queue.
    for (int code : errorCodes) script_[call].push_back(code);
  }

  platform::playfab::GetPlayerCombinedInfoResultPayload payload;  // what combined info answers
  // Used both for login results and for combined info, so the two agree on the player unless a
  // test changes it between calls.
  std::string loginPlayFabId = "PLAYER1";
  std::vector<Sent> sent;

  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    for (const auto& s : sent) calls.push_back(s.call);
    return calls;
  }

  void LoginWithAndroidDeviceID(const platform::playfab::LoginWithAndroidDeviceIDRequest& r,
                                OnResult<platform::playfab::LoginResult> ok, OnError fail) override {
    // Both device fields share the identity string, joined as "id|device", so a test can check
    // them with one comparison.
    Login({"LoginWithAndroidDeviceID", r.CreateAccount, r.AndroidDeviceId + "|" + r.AndroidDevice, ""}, ok, fail);
  }
  void LinkAndroidDeviceID(const platform::playfab::LinkAndroidDeviceIDRequest& r,
                           OnResult<platform::playfab::EmptyResult> ok, OnError fail) override {
    Answer<platform::playfab::EmptyResult>({"LinkAndroidDeviceID", r.ForceLink, r.AndroidDeviceId, ""}, {}, ok, fail);
  }
  void LoginWithCustomID(const platform::playfab::LoginWithCustomIDRequest& r,
                         OnResult<platform::playfab::LoginResult> ok, OnError fail) override {
    Login({"LoginWithCustomID", r.CreateAccount, r.CustomId, ""}, ok, fail);
  }
  void LinkCustomID(const platform::playfab::LinkCustomIDRequest& r, OnResult<platform::playfab::EmptyResult> ok,
                    OnError fail) override {
    Answer<platform::playfab::EmptyResult>({"LinkCustomID", r.ForceLink, r.CustomId, ""}, {}, ok, fail);
  }
  void LoginWithFacebook(const platform::playfab::LoginWithFacebookRequest& r,
                         OnResult<platform::playfab::LoginResult> ok, OnError fail) override {
    Login({"LoginWithFacebook", r.CreateAccount, r.AccessToken, ""}, ok, fail);
  }
  void LinkFacebookAccount(const platform::playfab::LinkFacebookAccountRequest& r,
                           OnResult<platform::playfab::EmptyResult> ok, OnError fail) override {
    Answer<platform::playfab::EmptyResult>({"LinkFacebookAccount", r.ForceLink, r.AccessToken, ""}, {}, ok, fail);
  }
  void LoginWithGoogleAccount(const platform::playfab::LoginWithGoogleAccountRequest& r,
                              OnResult<platform::playfab::LoginResult> ok, OnError fail) override {
    Login({"LoginWithGoogleAccount", r.CreateAccount, r.ServerAuthCode, r.TitleId}, ok, fail);
  }
  void LinkGoogleAccount(const platform::playfab::LinkGoogleAccountRequest& r,
                         OnResult<platform::playfab::EmptyResult> ok, OnError fail) override {
    Answer<platform::playfab::EmptyResult>({"LinkGoogleAccount", r.ForceLink, r.ServerAuthCode, ""}, {}, ok, fail);
  }
  void GetPlayerCombinedInfo(const platform::playfab::GetPlayerCombinedInfoRequest& r,
                             OnResult<platform::playfab::GetPlayerCombinedInfoResult> ok, OnError fail) override {
    // The result is built here, at call time. Changing payload afterwards does not alter an answer
    // already in the queue.
    Answer<platform::playfab::GetPlayerCombinedInfoResult>(
        {"GetPlayerCombinedInfo", r.InfoRequestParameters.GetUserData, "", ""}, {loginPlayFabId, payload}, ok, fail);
  }
  void GetUserData(const platform::playfab::GetUserDataRequest& r, OnResult<platform::playfab::GetUserDataResult> ok,
                   OnError fail) override {
    Answer<platform::playfab::GetUserDataResult>({"GetUserData", false, r.PlayFabId, ""}, {}, ok, fail);
  }
  void UpdateUserData(const platform::playfab::UpdateUserDataRequest&,
                      OnResult<platform::playfab::UpdateUserDataResult> ok, OnError fail) override {
    Answer<platform::playfab::UpdateUserDataResult>({"UpdateUserData", false, "", ""}, {}, ok, fail);
  }

  const std::string& TitleId() const override { return titleId_; }
  bool IsClientLoggedIn() const override { return loggedIn_; }

 private:
  void Login(Sent s, OnResult<platform::playfab::LoginResult> ok, OnError fail) {
    platform::playfab::LoginResult result;
    result.PlayFabId = loginPlayFabId;
    result.SessionTicket = "ticket";
    // Wraps the success callback so that loggedIn_ is already true when the caller's code runs. A
    // failed login skips the wrapper and leaves the flag as it was. The wrapper holds this, so the
    // client must outlive its queued answers.
    Answer<platform::playfab::LoginResult>(
        std::move(s), result,
        [this, ok](const platform::playfab::LoginResult& r) {
          loggedIn_ = true;
          if (ok) ok(r);
        },
        fail);
  }

  template <class Result>
  void Answer(Sent s, Result result, OnResult<Result> ok, OnError fail) {
    int code = 0;
    // Looking up an unscripted name creates an empty queue, which leaves the code at 0 and so
    // means success. This has to come before s is moved into sent.
    if (auto& queue = script_[s.call]; !queue.empty()) {
      code = queue.front();
      queue.pop_front();
    }
    // Recorded when the call is made, whatever its outcome, so sent keeps the order of calls
    // rather than of answers.
    sent.push_back(std::move(s));
    // Everything is captured by value, because the caller's arguments are gone by the time the
    // queue runs.
    engine::Engine::Current().mainThreadQueue()->Post([code, result, ok, fail] {
      if (code == 0) {
        if (ok) ok(result);
        return;
      }
      // The texts are derived from the code: 5 gives the name "Scripted5" and the message
      // "scripted error 5".
      platform::playfab::PlayFabError error;
      error.Error = code;
      error.ErrorName = "Scripted" + std::to_string(code);
      error.ErrorMessage = "scripted error " + std::to_string(code);
      if (fail) fail(error);
    });
  }

  std::map<std::string, std::deque<int>> script_;
  std::string titleId_ = "TESTTITLE";
  // Set by the first successful login and never cleared.
  bool loggedIn_ = false;
};

}  // namespace testing_support
