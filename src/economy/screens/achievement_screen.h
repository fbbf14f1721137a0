#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class ScrollRect;
}
}  // namespace engine

namespace brimvale {

class AchievementDisplay;
struct Achievement;
class UIWindow;

// The achievements window: one row per achievement in a scrolling list, which opens at the top.
class AchievementScreen : public engine::Component {
 public:
  static constexpr const char* kClaimText = "Claim";

  engine::Ref<engine::ui::ScrollRect> scroll;
  // Where the achievement manager puts the rows.
  engine::Ref<engine::GameObject> rowHolder;

  void OnEnable() override;

  // Built hidden under the canvas; hand `rowHolder` and BuildRow to the achievement manager.
  static AchievementScreen& Build(engine::GameObject* canvas);
  // One row: the trophy, the step's name and progress, its gem reward and the claim button.
  static AchievementDisplay* BuildRow(engine::GameObject* parent, Achievement& shown);
};

}  // namespace brimvale
