#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "online/readable_account_info.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace vorn::online_services {

class AuthComponent;

// One account card of the multiple-accounts screen: whose account it is and what its saves hold.
class UiElementAccountSelect : public engine::Component {
 public:
  static constexpr const char* PrimaryTitle = "This Device";
  static constexpr const char* TooManyEntriesError =
      "Multiple account display error. There are more account info entries than text objects to display them";

  engine::Event<> onButtonPressed;
  engine::Ref<engine::ui::Text> textPlatformTitle;
  engine::Ref<engine::ui::Image> imagePlatform;
  engine::Ref<engine::GameObject> textAccountInfosParent;
  std::vector<engine::Ref<engine::ui::Text>> textAccountInfos;
  // The card's tap target.
  engine::Ref<engine::ui::Button> selectButton;
  // Shown for an identity that has no icon of its own (the device).
  std::string fallbackPlatformSprite;

  void SetInfo(AuthComponent& authComponent, const ReadableAccountInfo& readableAccountInfo);
  void OnSelectButtonPressed();

  void OnCreate() override;

 private:
  engine::Subscription selectClicked_;
};

}  // namespace vorn::online_services
