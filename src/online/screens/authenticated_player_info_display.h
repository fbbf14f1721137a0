/*
 * Declares a panel whose look is wired from outside through three references and driven by one
 * sign-in subscription.
 */
#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace vorn::online_services {

// The player-info panel: the player id once signed in, a signed-out look before.
class AuthenticatedPlayerInfoDisplay : public engine::Component {
 public:
  // Each of the three references may stay unset; the code tests it and leaves out that part of the
  // panel.
  engine::Ref<engine::GameObject> objectNotAuthenticated;
  engine::Ref<engine::GameObject> objectAuthenticated;
  engine::Ref<engine::ui::Text> textPlayerId;

  bool HasInitialized() const { return hasInitalized; }

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnPrimaryAuthenticationComplete();
  void ShowSignedIn();
  void ShowSignedOut();

  bool hasInitalized = false;
  // Connected in OnCreate and held as a member so that OnDestroy can disconnect it.
  engine::Subscription primaryAuthenticationComplete_;
};

}  // namespace vorn::online_services
