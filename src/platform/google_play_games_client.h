#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/stand_in_sign_in.h"

namespace platform {

enum class SignInInteractivity { NoPrompt, CanPromptOnce, CanPromptAlways };

enum class SignInStatus {
  Success,
  UiSignInRequired,
  DeveloperError,
  NetworkError,
  InternalError,
  Canceled,
  AlreadyInProgress,
  Failed,
  NotAuthenticated,
};

struct GooglePlayGamesClientConfiguration {
  std::vector<std::string> scopes;
  bool requestServerAuthCode = false;
  bool forceRefreshServerAuthCode = false;
  bool requestIdToken = false;
};

// Our own stand-in for the Google Play Games client of the phone: it signs in as the name given
// with --google-user (or typed into the prompt the UI sets) and hands out the development
// server auth code "dev-google:<id>", which the development backend accepts.
class GooglePlayGamesClient {
 public:
  using SignInCallback = std::function<void(SignInStatus status)>;

  static GooglePlayGamesClient& Instance();
  static void ResetInstance();

  void Configure(GooglePlayGamesClientConfiguration configuration);
  void Initialize() { initialized_ = true; }
  void Activate() { activated_ = true; }

  // The answer arrives later on the main thread.
  void Authenticate(SignInInteractivity interactivity, SignInCallback callback);
  bool IsAuthenticated() const { return !userId_.empty(); }
  const std::string& UserId() const { return userId_; }
  // Empty unless the configuration asked for them.
  const std::string& GetServerAuthCode() const { return serverAuthCode_; }
  const std::string& GetIdToken() const { return idToken_; }

  int configureCount() const { return configureCount_; }
  const GooglePlayGamesClientConfiguration& configuration() const { return configuration_; }
  StandInSignIn& signIn() { return signIn_; }

 private:
  GooglePlayGamesClientConfiguration configuration_;
  int configureCount_ = 0;
  bool initialized_ = false;
  bool activated_ = false;
  bool signingIn_ = false;
  std::string userId_;
  std::string serverAuthCode_;
  std::string idToken_;
  StandInSignIn signIn_;
};

}  // namespace platform
