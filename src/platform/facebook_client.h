#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/stand_in_sign_in.h"

namespace platform {

struct FacebookAccessToken {
  std::string TokenString;
  std::string UserId;
};

struct FacebookLoginResult {
  std::string Error;  // non-empty when the sign-in failed
  bool Cancelled = false;
  std::optional<FacebookAccessToken> AccessToken;
};

// Our own stand-in for the Facebook client of development hosts: it signs in as the name given
// with --facebook-user (or typed into the prompt the UI sets) and hands out the development
// token "dev-fb:<id>", which the development backend accepts.
class FacebookClient {
 public:
  using LoginCallback = std::function<void(const std::optional<FacebookLoginResult>& result)>;

  static FacebookClient& Instance();
  static void ResetInstance();

  void Init(std::function<void()> onInitComplete = {});
  bool IsInitialized() const { return initialized_; }
  bool IsLoggedIn() const { return token_.has_value(); }
  const std::optional<FacebookAccessToken>& CurrentAccessToken() const { return token_; }

  // The answer arrives later on the main thread.
  void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback callback);
  void LogOut() { token_.reset(); }

  StandInSignIn& signIn() { return signIn_; }
  const std::vector<std::string>& lastPermissions() const { return lastPermissions_; }

 private:
  bool initialized_ = false;
  std::optional<FacebookAccessToken> token_;
  std::vector<std::string> lastPermissions_;
  StandInSignIn signIn_;
};

}  // namespace platform
