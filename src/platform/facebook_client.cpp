/*
 * Signs in by asking signIn_ for a name and turning it into a token, which is kept until LogOut or
 * until the instance is dropped. The single instance is created on first use.
 */
#include "platform/facebook_client.h"

#include <memory>

#include "engine/engine.h"
#include "engine/run_on_load.h"
#include "platform/launch_settings.h"

namespace platform {

namespace {
std::unique_ptr<FacebookClient>& Slot() {
  static std::unique_ptr<FacebookClient> client;
  return client;
}
}  // namespace

FacebookClient& FacebookClient::Instance() {
  if (!Slot()) Slot() = std::make_unique<FacebookClient>();
  return *Slot();
}

void FacebookClient::ResetInstance() { Slot().reset(); }

void FacebookClient::Init(std::function<void()> onInitComplete) {
  initialized_ = true;
  // Posted to the queue, not called directly, so the callback finds IsInitialized() already true.
  // An engine must be current when a callback is given.
  if (onInitComplete) engine::Engine::Current().mainThreadQueue()->Post(std::move(onInitComplete));
}

void FacebookClient::LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback callback) {
  lastPermissions_ = permissions;
  signIn_.Ask(LaunchSettings::Current().facebookUser, [this, callback = std::move(callback)](
                                                          std::optional<std::string> name) {
    FacebookLoginResult result;
    // No name means cancelled, and a name without a usable id means an error. Neither touches
    // token_, so an earlier sign-in stays in force.
    if (!name) {
      result.Cancelled = true;
    } else if (auto id = StandInSignIn::UserIdFor(*name)) {
      // For the id "ann" the token string is "dev-fb:ann".
      token_ = FacebookAccessToken{"dev-fb:" + *id, *id};
      result.AccessToken = token_;
    } else {
      result.Error = "not a usable Facebook user name";
    }
    if (callback) callback(result);
  });
}

}  // namespace platform

ENGINE_STATIC_RESET("FacebookClient", [] { platform::FacebookClient::ResetInstance(); })
