#include "online/auth_flow_controller.h"

#include <spdlog/spdlog.h>

#include "core/scene_loader.h"
#include "core/startup_step.h"
#include "engine/engine.h"  // also the whole object type that set_timer.h leaves out
#include "core/set_timer.h"
#include "engine/run_on_load.h"
#include "online/authentication_controller.h"

namespace vorn::online_services {

using general::SetTimer;
using Controller = AuthenticationController;

namespace {

struct FlowState {
  engine::Subscription firstScene;
  engine::Subscription reauthoriseRequest;
};

FlowState& S() {
  static FlowState state;
  return state;
}

constexpr bool kDropCallbacksOnSceneChange = true;

}  // namespace

void AuthFlowController::Initialize() {
  S().firstScene = SceneLoader::LoadedFirstValidSceneAction.Connect(&AuthFlowController::OnLoadedFirstValidScene);
}

void AuthFlowController::Reset() { S() = FlowState{}; }

void AuthFlowController::OnLoadedFirstValidScene() {
  if (AuthComponent* primary = Controller::PrimaryAuthComponent())
    S().reauthoriseRequest = primary->RequestReauthoriseAction.Connect(&AuthFlowController::OnPrimaryRequestReauthorise);
  SetTimer::StartTimer(kStartDelaySeconds, &AuthFlowController::OnStartDelayElapsed, "", false);
}

// The first pass runs without the loading screen; it comes back once the flow has ended.
void AuthFlowController::OnStartDelayElapsed() {
  FirstPassAuthenticatePrimary(true);
  Controller::EnableLoadingUi(false);
}

void AuthFlowController::FirstPassAuthenticatePrimary(bool tryRecoveryIfAccountDoesntExist) {
  Controller::AuthenticatePrimary(
      [] {
        OnSignedIn();
        OnEndAuthFlow();
      },
      [tryRecoveryIfAccountDoesntExist](const AuthenticateError& error) {
        if (error.Error == AuthenticateErrorType::AccountDoesntExist) {
          if (tryRecoveryIfAccountDoesntExist)
            TryAutoAuthenticateFirstPartyRecoveryAccount();
          else
            TryCreateNewAccount();
          return;
        }
        SetTimer::StartTimer(
            kRetrySeconds, [] { FirstPassAuthenticatePrimary(false); }, kRetryTimerName, true);
      },
      kDropCallbacksOnSceneChange);
}

// A new phone whose player already has an account through the platform's own sign-in gets
// that account (the device identity is linked into it) instead of a fresh one.
void AuthFlowController::TryAutoAuthenticateFirstPartyRecoveryAccount() {
  AuthComponent* recovery = Controller::GetPlatformFirstPartyAuthComponent();
  if (!recovery) {
    TryCreateNewAccount();
    return;
  }
  Controller::AuthenticateComponent(
      recovery, true,
      [] {
        OnSignedIn();
        OnEndAuthFlow();
      },
      [](const AuthenticateError& error) {
        if (error.Error == AuthenticateErrorType::UserCancelled)
          CreateAccountOnceIdle();
        else
          OnEndAuthFlow();
      },
      kDropCallbacksOnSceneChange);
}

// A cancelled sign-in reports its failure before its process has ended; asked at once, the
// controller would refuse the new account as a second process and the player would wait for
// the retry.
void AuthFlowController::CreateAccountOnceIdle() {
  if (!Controller::IsAuthenticating() || !engine::Engine::Exists()) {
    TryCreateNewAccount();
    return;
  }
  engine::Engine::Current().mainThreadQueue()->Post([] { TryCreateNewAccount(); });
}

void AuthFlowController::TryCreateNewAccount() {
  Controller::CreateNewLocalAccount(
      [] {
        OnSignedIn();
        OnEndAuthFlow();
      },
      [] { SetTimer::StartTimer(kRetrySeconds, &AuthFlowController::TryCreateNewAccount, kRetryTimerName, false); },
      kDropCallbacksOnSceneChange);
}

void AuthFlowController::OnSignedIn() {
  if (auto playerId = Controller::PlayerId())
    spdlog::info("Signed in as player {}", *playerId);
  else
    spdlog::warn("Signed in, but the account info of this device's account has not arrived");
}

void AuthFlowController::OnEndAuthFlow() { Controller::EnableLoadingUi(true); }

void AuthFlowController::OnPrimaryRequestReauthorise(AuthComponent&) { Reauthorise(); }

void AuthFlowController::Reauthorise() {
  if (!Controller::IsAuthenticating()) {
    FirstPassAuthenticatePrimary(false);
    return;
  }
  SetTimer::StartTimer(kReauthoriseWaitSeconds, &AuthFlowController::Reauthorise, kReauthoriseWaitTimerName, true);
}

}  // namespace vorn::online_services

ENGINE_RUN_ON_LOAD(brimvale::StartupStep::AuthFlowController, "AuthFlowController", [] { vorn::online_services::AuthFlowController::Initialize(); })
ENGINE_STATIC_RESET("AuthFlowController", [] { vorn::online_services::AuthFlowController::Reset(); })
