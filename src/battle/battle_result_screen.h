#pragma once

#include "core/shared_types.h"
#include "engine/component.h"

namespace brimvale {

// What the battle manager asks of the screen that shows how a battle ended; the result
// screens implement it.
class BattleResultScreen : public engine::Component {
 public:
  // Fills the screen for the outcome; called before it is shown.
  virtual void UpdateDisplay(BattleOutcome outcome) {}
  virtual void ShowScreen() = 0;
};

}  // namespace brimvale
