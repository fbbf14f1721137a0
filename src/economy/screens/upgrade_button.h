#pragma once

#include <functional>
#include <string>

#include "core/shared_types.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class Routine;
}
namespace engine::ui {
class Button;
class Image;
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
  engine::Ref<engine::ui::Image> burst;      // flashes over the card at a purchase; may be absent

  // How many creatures of the element on the field are below the level (0-based); the field
  // fills it in. Unset: nothing is counted and no warning shown.
  static std::function<int(ElementType, double)> creaturesBelowLevel;

  // "Level 2/9": the bought level against the highest.
  static std::string LevelText(int level, int maxLevel);
  // What the next spawn-level purchase does to the field: "Removes 3 dragons below level 5."
  // (the level as the player counts, from 1); empty when it removes none.
  static std::string RemovalWarning(int removed, double nextSpawnLevel);

  void UpdateButton();

  void OnStart() override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  engine::Routine ShowPurchase();
  std::string CardText(const class Upgrade& shown) const;

  engine::Subscription click;
  engine::Subscription upgrades;
};

}  // namespace brimvale
