#pragma once

#include <string>
#include <vector>

#include "core/data/bonus_manager_data.h"
#include "core/shared_types.h"
#include "engine/event.h"
#include "engine/object.h"
#include "ui/windows/ui_window.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace brimvale {

class BonusManager;

// The window a tap on a golden egg opens: what the bonus gives, and the button that claims it.
class BonusDisplay : public UIWindow {
 public:
  struct BonusIconData {
    BonusType type = BonusType::SpawnRate;
    std::string noAdIcon;
    std::string adIcon;
  };

  engine::Ref<engine::ui::Text> nameLabel;
  engine::Ref<engine::ui::Text> descriptionLabel;
  engine::Ref<engine::ui::Image> noAdImage;
  engine::Ref<engine::ui::Image> adImage;
  engine::Ref<engine::ui::Button> noAdButton;
  engine::Ref<engine::ui::Button> adButton;
  engine::Ref<engine::ui::Button> closeButton;
  engine::Ref<engine::ui::Text> noAdButtonText;
  engine::Ref<engine::ui::Text> adButtonText;
  std::vector<BonusIconData> displayData;
  BonusType displaying = BonusType::SpawnRate;

  // Opens on every egg the manager offers and closes when it is claimed.
  void ListenTo(BonusManager& bonuses);
  void UpdateDisplay(BonusType type, const BonusData& data);
  void Hide() override;
  void OnCreate() override;

  // Shortest general form: 30, 2.5.
  static std::string NumberText(float value);
  // The window, hidden, under a canvas object.
  static BonusDisplay& Build(engine::GameObject* canvas);

 private:
  engine::Subscription offered;
  engine::Subscription settled;
  engine::Subscription claimClick;
  engine::Subscription closeClick;
};

}  // namespace brimvale
