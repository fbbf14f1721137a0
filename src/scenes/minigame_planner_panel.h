#pragma once

#include "engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace brimvale {
class MinigamePlanner;
}

namespace brimvale::scenes {

// The field's target-practice control, at the right edge beside the grid: a button that
// shows the cooldown (a shrinking shade and the time left) and, once a round can start,
// "Play!" with a "ready" bubble now and then.
struct MinigamePlannerPanel {
  engine::Ref<MinigamePlanner> planner;
  engine::Ref<engine::ui::Button> playButton;

  // Creates the planner with the configured cooldown; call while building the field scene, so
  // the stored cooldown is applied when the scene activates.
  static MinigamePlannerPanel Build(engine::GameObject* hudCanvas);
};

}  // namespace brimvale::scenes
