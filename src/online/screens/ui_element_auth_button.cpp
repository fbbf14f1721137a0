/*
 * Forwards clicks to ButtonPressedAction with the button itself as argument, so one listener can
 * serve several buttons and tell them apart by AuthId.
 */
#include "online/screens/ui_element_auth_button.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace vorn::online_services {

void UiElementAuthButton::OnCreate() {
  if (button) clicked_ = button->onClick.Connect([this] { OnButtonPressed(); });
}

void UiElementAuthButton::Setup(int authId, const std::string& sprite, const std::string& title, bool isLoggedIn) {
  // Stored before OnSetup runs, so an override can already read AuthId().
  authId_ = authId;
  OnSetup(sprite, title, isLoggedIn);
}

// The base version shows only the picture; title and login state are there for overrides.
void UiElementAuthButton::OnSetup(const std::string& sprite, const std::string&, bool) {
  if (authIcon) authIcon->sprite = sprite;
}

void UiElementAuthButton::Display(bool display) { gameObject().SetActive(display); }

void UiElementAuthButton::OnButtonPressed() { ButtonPressedAction.Invoke(*this); }

}  // namespace vorn::online_services
