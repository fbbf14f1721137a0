#pragma once

#include "battle/screens/battle_result_display.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace brimvale {

class BattleChestBehaviour;

// The gold rush's result: the gold the chest paid, counted up. The gold itself was paid hit by hit.
class GoldBattleResultDisplay : public BattleResultDisplay {
 public:
  static constexpr double kTallyDelay = 1.5;
  static constexpr float kTallyTime = 4.0f;

  engine::Ref<engine::ui::Text> goldTotalLabel;
  engine::Ref<BattleChestBehaviour> chestObject;
  engine::Ref<engine::ui::Button> continueButton;

  void UpdateDisplay(BattleOutcome outcome) override;
  void Reveal() override;

 private:
  bool tallyPending_ = false;
  engine::Routine Tally();
};

}  // namespace brimvale
