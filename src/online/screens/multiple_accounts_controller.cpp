/*
 * Drives the choice between two conflicting accounts from detection to resolution. A detected
 * conflict is stored and the recovery account's info fetched under the loading screen, then the
 * display fills its cards. The display's three events come back here: either choice signs in to
 * the kept account and links the other identity to it, and cancelling authenticates the primary
 * account again. All of it shares one static state, and the display is found only when the first
 * valid scene has loaded.
 */
#include "online/screens/multiple_accounts_controller.h"

#include <spdlog/spdlog.h>

#include <vector>

#include "core/scene_loader.h"
#include "core/startup_step.h"
#include "engine/engine.h"  // the whole object type that the canvas lookup leaves out
#include "engine/run_on_load.h"
#include "online/authentication_controller.h"
#include "online/loading_screen_hook.h"
#include "online/screens/multiple_accounts_display.h"
#include "online/multiple_accounts_info.h"
#include "ui/windows/ui_controller.h"

namespace vorn::online_services {

using Controller = AuthenticationController;

namespace {

struct ControllerState {
  // The last conflict detected. Neither resolving nor cancelling clears it, so a choice can be
  // tried again after an error.
  std::optional<AuthMultipleAccountsInfo> current;
  engine::Ref<MultipleAccountsDisplay> display;
  engine::Subscription firstScene;
  engine::Subscription multipleAccountsDetected;
  std::vector<engine::Subscription> displayEvents;
};

ControllerState& S() {
  static ControllerState state;
  return state;
}

// Names for the last argument of the controller calls, where a bare true or false would not tell
// what happens to the callbacks.
constexpr bool kKeepCallbacksOnSceneChange = false;
constexpr bool kDropCallbacksOnSceneChange = true;

void OnResolveFailed() {
  // The loading screen sorts above the accounts screen, so it has to go for the error to be seen.
  LoadingScreenHook::Show(false);
  if (auto* display = MultipleAccountsController::Display()) display->OnError();
}

}  // namespace

void MultipleAccountsController::Initialize() {
  S().firstScene = SceneLoader::LoadedFirstValidSceneAction.Connect(&MultipleAccountsController::OnLoadedFirstValidScene);
  S().multipleAccountsDetected =
      Controller::MultipleAccountsDetectedAction.Connect(&MultipleAccountsController::OnMultipleAccountsDetected);
}

// Replaces the conflict, the display and the subscriptions together, so no part of an earlier run
// is left beside a new one.
void MultipleAccountsController::Reset() { S() = ControllerState{}; }

const std::optional<AuthMultipleAccountsInfo>& MultipleAccountsController::CurrentAuthMultipleAccountsInfo() {
  return S().current;
}

MultipleAccountsDisplay* MultipleAccountsController::Display() { return S().display.get(); }

void MultipleAccountsController::OnLoadedFirstValidScene() {
  auto* display = vorn::ui::UiController::GetUiCanvas<MultipleAccountsDisplay>();
  S().display = display;
  // Drops the subscriptions made on an earlier display first, even when no new one is found.
  S().displayEvents.clear();
  if (!display) return;
  S().displayEvents.push_back(display->ChosePrimaryAccountAction.Connect(&OnChosePrimaryAccount));
  S().displayEvents.push_back(display->ChoseRecoveryAccountAction.Connect(&OnChoseRecoveryAccount));
  S().displayEvents.push_back(display->CancelSelectAccountAction.Connect(&OnCancelButtonPressed));
}

// The recovery identity is not linked to this device's account, so fetching its account signs
// in to that account for a moment; nothing is uploaded meanwhile.
void MultipleAccountsController::OnMultipleAccountsDetected(const AuthMultipleAccountsInfo& info) {
  // Copied, because the choice comes long after this event call and its reference have ended.
  S().current = info;
  LoadingScreenHook::Show(true);
  // The callbacks below capture these two pointers by value rather than the info reference, which
  // may be gone when the fetch completes.
  AuthComponent* primary = info.PrimaryAuthComponent();
  AuthComponent* recoverable = info.RecoverableAuthComponent();
  Controller::GetPlayerAccountInfo(
      recoverable, Controller::DefaultGetAccountInfoRequestParams(),
      [primary, recoverable](const Controller::Payload& payload) {
        // Only the recovery account is fetched; the primary's info is what the controller already
        // holds. This object lives for the callback alone, so the display must take what it needs
        // during the call.
        const MultipleAccountsInfo accounts(primary, Controller::PrimaryAccountPlayerCombinedInfo(), recoverable,
                                            payload);
        // The cards are filled while still covered, so the player does not see them change.
        if (auto* display = Display()) display->OnRetrievedMultipleAccountsInfo(accounts);
        LoadingScreenHook::Show(false);
      },
      [](const AuthenticateError&) {
        if (auto* display = Display()) display->OnError();
        LoadingScreenHook::Show(false);
      },
      kKeepCallbacksOnSceneChange);
}

void MultipleAccountsController::OnChosePrimaryAccount() {
  // Without a stored conflict there are no identities to resolve, and the press does nothing.
  if (const auto& info = S().current) ResolveAccounts(info->PrimaryAuthComponent(), info->RecoverableAuthComponent());
}

void MultipleAccountsController::OnChoseRecoveryAccount() {
  if (const auto& info = S().current) ResolveAccounts(info->RecoverableAuthComponent(), info->PrimaryAuthComponent());
}

void MultipleAccountsController::OnCancelButtonPressed() {
  // Showing the choice involved signing in to the recovery account, so a cancel signs in to the
  // device's account again.
  Controller::AuthenticatePrimary({}, {}, kDropCallbacksOnSceneChange);
}

// Signs in to the kept account, then moves the other identity into it by force.
void MultipleAccountsController::ResolveAccounts(AuthComponent* mainAccount, AuthComponent* linkAccount) {
  LoadingScreenHook::Show(true);
  // Account creation is off, since both accounts exist already and a failed sign-in must not
  // produce a third.
  Controller::AuthenticateComponent(
      mainAccount, false,
      [linkAccount] {
        // Nested in the completion because a link applies to the account signed in at that moment.
        // If the player keeps the recovery account, that one is signed in first and the device's
        // identity is then linked to it.
        Controller::LinkAccount(
            linkAccount, true,
            [] {
              LoadingScreenHook::Show(false);
              if (auto* display = Display()) display->HideAll();
            },
            [](const AuthenticateError&) { OnResolveFailed(); }, kKeepCallbacksOnSceneChange);
      },
      [](const AuthenticateError&) { OnResolveFailed(); }, kDropCallbacksOnSceneChange);
}

}  // namespace vorn::online_services

// Has to run before the first valid scene loads, or the display lookup misses its event.
ENGINE_RUN_ON_LOAD(brimvale::StartupStep::MultipleAccountsController, "MultipleAccountsController", [] { vorn::online_services::MultipleAccountsController::Initialize(); })
ENGINE_STATIC_RESET("MultipleAccountsController", [] { vorn::online_services::MultipleAccountsController::Reset(); })
