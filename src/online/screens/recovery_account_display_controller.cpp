/*
 * Offers the platform's own identity as a way to recover the account, through one button and a set
 * of objects of which those matching the current state are shown. OnStart sets up the button and
 * subscribes to account changes, and each change recomputes the state from the controller. A press
 * starts a link or a sign-in, depending on loginMode.
 */
#include "online/screens/recovery_account_display_controller.h"

#include "engine/game_object.h"
#include "online/auth_platform_icon.h"
#include "online/authentication_controller.h"
#include "online/screens/ui_element_auth_button.h"

namespace vorn::online_services {

using Controller = AuthenticationController;

namespace {
constexpr bool kDropCallbacksOnSceneChange = true;
}  // namespace

void RecoveryAccountDisplayController::OnStart() {
  AuthComponent* recovery = Controller::GetPlatformFirstPartyAuthComponent();
  // Without such an identity there is nothing to offer, so the object goes off before anything is
  // connected.
  if (!recovery) {
    noRecoveryComponentExists = true;
    gameObject().SetActive(false);
    return;
  }
  accountStateUpdated_ = Controller::AccountStateUpdatedAction.Connect([this] { OnAccountStateUpdated(); });
  if (authButton) {
    const AuthComponentMeta& meta = recovery->Meta();
    authButton->Setup(meta.Id, AuthPlatformIcon::PathOf(meta.Sprite), meta.DisplayName, recovery->IsAuthenticated());
    buttonPressed_ = authButton->ButtonPressedAction.Connect([this](UiElementAuthButton& b) { OnAuthButtonPressed(b); });
    authButton->Display(true);
  }
  // The event reports later changes only, so the first state is worked out here.
  RefreshState();
}

void RecoveryAccountDisplayController::OnDestroy() { accountStateUpdated_.Disconnect(); }

void RecoveryAccountDisplayController::RefreshState() {
  AuthComponent* recovery = Controller::GetPlatformFirstPartyAuthComponent();
  // Also the result when the component cannot be called at the moment, even if the player is
  // signed in.
  state_ = DisplayState::PrimaryNoAuth;
  if (recovery && Controller::IsAuthenticated() && recovery->CanCurrentlyCallAuth())
    state_ = recovery->IsAuthenticated() ? DisplayState::PrimaryAndRecoveryAuth : DisplayState::PrimaryAuthRecoveryNoAuth;
  // Several entries may share a state; all of them are shown together and the rest hidden.
  for (const auto& entry : displayStateObjects)
    if (entry.displayObject) entry.displayObject->SetActive(entry.displayState == state_);
}

// The outcome comes back through the account-state event or the multiple-accounts screen.
void RecoveryAccountDisplayController::OnAuthButtonPressed(UiElementAuthButton& button) {
  // Linking is not forced, so an identity that belongs to another account is left for the player
  // to decide about. The sign-in mode may create an account.
  if (loginMode == LoginMode::LinkAccount)
    Controller::LinkAccount(button.AuthId(), false, {}, {}, kDropCallbacksOnSceneChange);
  else
    Controller::AuthenticateComponent(button.AuthId(), true, {}, {}, kDropCallbacksOnSceneChange);
}

}  // namespace vorn::online_services
