#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"

namespace brimvale {

// Keeps the tutorial's banner off what the player is asked to use: over the top bar while the
// field is in play, and over the bottom bar while a window or a popup is open (the bar is dimmed
// and out of use then). The banner's canvas draws above windows and popups, so an instruction
// given for a window is seen over it.
class TutorialBannerPlacement : public engine::Component {
 public:
  glm::vec2 fieldSpot{0.0f};
  glm::vec2 windowSpot{0.0f};

  // True while a window or a popup is open.
  static bool SomethingOpen();

  void OnEnable() override;
  void OnLateUpdate() override;

 private:
  void Place();
};

}  // namespace brimvale
