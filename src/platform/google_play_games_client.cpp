/*
 * Signs in by asking for a name and deriving the user id and the requested codes from it. Activate
 * has to come before Authenticate, and only one attempt runs at a time.
 */
#include "platform/google_play_games_client.h"

#include <memory>

#include "engine/engine.h"
#include "engine/run_on_load.h"
#include "platform/launch_settings.h"

namespace platform {

namespace {
std::unique_ptr<GooglePlayGamesClient>& Slot() {
  static std::unique_ptr<GooglePlayGamesClient> client;
  return client;
}
}  // namespace

GooglePlayGamesClient& GooglePlayGamesClient::Instance() {
  if (!Slot()) Slot() = std::make_unique<GooglePlayGamesClient>();
  return *Slot();
}

void GooglePlayGamesClient::ResetInstance() { Slot().reset(); }

void GooglePlayGamesClient::Configure(GooglePlayGamesClientConfiguration configuration) {
  configuration_ = std::move(configuration);
  ++configureCount_;
}

void GooglePlayGamesClient::Authenticate(SignInInteractivity interactivity, SignInCallback callback) {
  // Early refusals go through the queue too, so their callback does not run inside the
  // Authenticate call.
  auto answerLater = [callback](SignInStatus status) {
    engine::Engine::Current().mainThreadQueue()->Post([callback, status] {
      if (callback) callback(status);
    });
  };
  if (!activated_) return answerLater(SignInStatus::DeveloperError);
  if (signingIn_) return answerLater(SignInStatus::AlreadyInProgress);
  // With no prompt set and no name configured, nothing could supply a name without asking the
  // player.
  if (interactivity == SignInInteractivity::NoPrompt && !signIn_.HasPrompt() &&
      LaunchSettings::Current().googleUser.empty())
    return answerLater(SignInStatus::UiSignInRequired);
  signingIn_ = true;
  signIn_.Ask(LaunchSettings::Current().googleUser, [this, callback](std::optional<std::string> name) {
    // Cleared before the callback runs, so the callback may start another attempt.
    signingIn_ = false;
    // A missing name keeps this status and an unusable one gives Failed; both leave an earlier
    // user id in place.
    SignInStatus status = SignInStatus::Canceled;
    if (name) {
      if (auto id = StandInSignIn::UserIdFor(*name)) {
        userId_ = *id;
        // The configuration is read at this moment, so a later Configure affects only the next
        // sign-in. For the id "ann" the codes are "dev-google:ann" and "dev-google-id:ann".
        serverAuthCode_ = configuration_.requestServerAuthCode ? "dev-google:" + *id : "";
        idToken_ = configuration_.requestIdToken ? "dev-google-id:" + *id : "";
        status = SignInStatus::Success;
      } else {
        status = SignInStatus::Failed;
      }
    }
    if (callback) callback(status);
  });
}

}  // namespace platform

ENGINE_STATIC_RESET("GooglePlayGamesClient", [] { platform::GooglePlayGamesClient::ResetInstance(); })
