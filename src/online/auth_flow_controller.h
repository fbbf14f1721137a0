#pragma once

#include "online/auth_component.h"

namespace vorn::online_services {

// Signs the player in when the game starts: the primary identity first, then the platform's
// recovery identity for a device that has no account yet, then a new account; failures other
// than a missing account are retried. Every step drops its callbacks on a scene change, so a
// scene change while a step waits for the service ends the flow where it stands.
class AuthFlowController {
 public:
  static constexpr float kStartDelaySeconds = 0.2f;
  static constexpr float kRetrySeconds = 15.0f;
  static constexpr float kReauthoriseWaitSeconds = 10.0f;
  static constexpr const char* kRetryTimerName = "Retry_Authenticate_Timer";
  static constexpr const char* kReauthoriseWaitTimerName = "TimerReauthoriseWaitForEndOfCurrentAuth";

  static void Initialize();
  static void Reset();

  // Signs in again with the primary identity, after the running process if there is one.
  static void Reauthorise();

 private:
  static void OnLoadedFirstValidScene();
  static void OnStartDelayElapsed();
  static void FirstPassAuthenticatePrimary(bool tryRecoveryIfAccountDoesntExist);
  static void TryAutoAuthenticateFirstPartyRecoveryAccount();
  static void CreateAccountOnceIdle();
  static void TryCreateNewAccount();
  static void OnSignedIn();
  static void OnEndAuthFlow();
  static void OnPrimaryRequestReauthorise(AuthComponent& component);
};

}  // namespace vorn::online_services
