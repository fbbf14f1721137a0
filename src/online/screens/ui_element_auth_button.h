#pragma once

#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace vorn::online_services {

// A sign-in or link button for one identity; what pressing it does is its listener's business.
class UiElementAuthButton : public engine::Component {
 public:
  engine::Event<UiElementAuthButton&> ButtonPressedAction;
  engine::Ref<engine::ui::Image> authIcon;
  engine::Ref<engine::ui::Button> button;

  int AuthId() const { return authId_; }

  // `sprite` is the path of the icon's picture.
  void Setup(int authId, const std::string& sprite, const std::string& title, bool isLoggedIn);
  virtual void OnSetup(const std::string& sprite, const std::string& title, bool isLoggedIn);
  virtual void Display(bool display);
  void OnButtonPressed();

  void OnCreate() override;

 private:
  int authId_ = -1;
  engine::Subscription clicked_;
};

}  // namespace vorn::online_services
