#pragma once

#include <string>

#include "battle/gold_rush.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine::ui {
class Text;
}

namespace brimvale {

// The gold-rush button's promise of what today's rush can pay, refreshed each time the button shows.
class GoldBattlePotentialOutputText : public engine::Component {
 public:
  float GoldMultiplier = static_cast<float>(gold_rush::kGoldMultiplier);
  float BattleTime = gold_rush::kBattleTime;
  engine::Ref<engine::ui::Text> outputLabel;

  static std::string FormatEstimate(double amount);

  void OnEnable() override;
  void Refresh();
};

}  // namespace brimvale
