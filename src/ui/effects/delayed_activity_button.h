#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace engine::ui {
class Button;
}

namespace brimvale {

// Keeps a button from being pressed for a moment of game time after it appears, so a tap
// meant for what was there before does not land on it.
class DelayedActivityButton : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> butt;
  float activityDelay = 0.5f;
  double enableTime = 0.0;

  void OnEnable() override;
  void OnUpdate() override;
};

}  // namespace brimvale
