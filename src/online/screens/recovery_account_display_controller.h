#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace vorn::online_services {

class UiElementAuthButton;

// The button through which the player signs in with, or links, the platform's own identity,
// and the objects that show how far the account has got.
class RecoveryAccountDisplayController : public engine::Component {
 public:
  enum class DisplayState { PrimaryNoAuth = 0, PrimaryAuthRecoveryNoAuth = 1, PrimaryAndRecoveryAuth = 2 };
  enum class LoginMode { CreateAccount = 0, LinkAccount = 1 };

  struct DisplayStateObject {
    DisplayState displayState;
    engine::Ref<engine::GameObject> displayObject;
  };

  std::vector<DisplayStateObject> displayStateObjects;
  engine::Ref<UiElementAuthButton> authButton;
  LoginMode loginMode = LoginMode::LinkAccount;

  bool NoRecoveryComponentExists() const { return noRecoveryComponentExists; }
  // The state last shown.
  DisplayState CurrentState() const { return state_; }

  void RefreshState();

  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnAccountStateUpdated() { RefreshState(); }
  void OnAuthButtonPressed(UiElementAuthButton& button);

  bool noRecoveryComponentExists = false;
  DisplayState state_ = DisplayState::PrimaryNoAuth;
  engine::Subscription accountStateUpdated_;
  engine::Subscription buttonPressed_;
};

}  // namespace vorn::online_services
