#pragma once

#include <string>

#include "core/shared_types.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace brimvale {

// One upgrade in the shop: its price, its effect text and the buy button.
class UpgradeButton : public engine::Component {
 public:
  ElementType element = ElementType::Grass;
  UpgradeType upgrade = UpgradeType::SpawnLevel;
  engine::Ref<engine::ui::Button> butt;
  engine::Ref<engine::ui::Text> costLabel;
  engine::Ref<engine::ui::Text> totalLabel;
  engine::Ref<engine::ui::Text> levelLabel;  // may be absent

  // "Level 2/9": the bought level against the highest.
  static std::string LevelText(int level, int maxLevel);

  void UpdateButton();

  void OnStart() override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  engine::Subscription click;
  engine::Subscription upgrades;
};

}  // namespace brimvale
