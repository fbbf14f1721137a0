/*
 * Switches the panel between its signed-out and signed-in objects. The state is read once on
 * creation, then each completed primary sign-in shows the signed-in look with the current player
 * id.
 */
#include "online/screens/authenticated_player_info_display.h"

#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "online/authentication_controller.h"

namespace vorn::online_services {

using Controller = AuthenticationController;

void AuthenticatedPlayerInfoDisplay::OnCreate() {
  // A second call would connect the handler twice.
  if (hasInitalized) return;
  hasInitalized = true;
  // The event tells only of later sign-ins, so one that finished before this panel existed has to
  // be read here.
  if (Controller::IsAuthenticated())
    ShowSignedIn();
  else
    ShowSignedOut();
  primaryAuthenticationComplete_ =
      Controller::PrimaryAuthenticationCompleteAction.Connect([this] { OnPrimaryAuthenticationComplete(); });
}

void AuthenticatedPlayerInfoDisplay::OnDestroy() {
  // The handler captures this, so it must not stay connected once the panel is gone.
  if (hasInitalized) primaryAuthenticationComplete_.Disconnect();
}

void AuthenticatedPlayerInfoDisplay::OnPrimaryAuthenticationComplete() { ShowSignedIn(); }

void AuthenticatedPlayerInfoDisplay::ShowSignedIn() {
  if (objectNotAuthenticated) objectNotAuthenticated->SetActive(false);
  if (objectAuthenticated) objectAuthenticated->SetActive(true);
  if (textPlayerId) textPlayerId->text = Controller::PlayerId().value_or("");
}

void AuthenticatedPlayerInfoDisplay::ShowSignedOut() {
  if (objectNotAuthenticated) objectNotAuthenticated->SetActive(true);
  if (objectAuthenticated) objectAuthenticated->SetActive(false);
}

}  // namespace vorn::online_services
