#pragma once

#include "engine/component.h"

namespace brimvale {

// The glow around a node whose creature is a merge partner of the dragged one: grows in when
// shown, pulses gently in brightness (holding its size, so that its art is drawn at that size
// rather than stretched every frame), shrinks out and deactivates its object when hidden. Real
// time, so it keeps moving while the game is paused.
class NodeHighlight : public engine::Component {
 public:
  float growSeconds = 0.18f;
  float pulseAmount = 0.35f;  // of its outline's opacity
  float pulsePeriod = 0.9f;

  void Show();
  void Hide();
  bool showing() const { return showing_; }

  void OnUpdate() override;

 private:
  float Scale() const;
  float Brightness() const;

  bool showing_ = false;
  float grow_ = 0.0f;  // 0 hidden .. 1 fully grown
  float age_ = 0.0f;
};

}  // namespace brimvale
