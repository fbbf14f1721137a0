#pragma once

#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "core/shared_types.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace brimvale {

class BonusManager;
class Timer;

// The two extra-boost buttons, each with the countdown that takes its place while the boost
// runs, and the star that says a boost is ready. The bonus manager runs the boosts; the bar
// follows what it announces.
class BoostBar : public engine::Component {
 public:
  struct Parts {
    engine::Ref<engine::GameObject> root;
    std::vector<engine::Ref<engine::ui::Button>> activateButtons;  // by OptionalBonusType
    std::map<OptionalBonusType, engine::Ref<Timer>> countdowns;
    engine::Ref<engine::GameObject> readyMarker;
  };

  // Built under the canvas, centred at `position` (canvas units); the manager gets the countdowns
  // and the bar starts a boost on a tap. Call before the manager's object is activated.
  static Parts Build(engine::GameObject* canvas, glm::vec2 position, BonusManager& bonuses);

 private:
  void Follow(BonusManager& bonuses);
  void ShowRunning(OptionalBonusType type, bool running, int boostsRunning);

  Parts parts;
  std::vector<engine::Subscription> links;
};

}  // namespace brimvale
