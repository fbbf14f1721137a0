#pragma once

#include <string>

#include "battle/gold_rush.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace brimvale {

// The gold-rush button's promise of what today's rush can pay, refreshed each time the button shows.
class GoldBattlePotentialOutputText : public engine::Component {
 public:
  float GoldMultiplier = static_cast<float>(gold_rush::kGoldMultiplier);
  float BattleTime = gold_rush::kBattleTime;
  engine::Ref<engine::ui::Text> outputLabel;

  static std::string FormatEstimate(double amount);
  // The estimate on a dark pill just under the gold-rush button: beside it the panel's other
  // parts and the energy tokens leave no room.
  static GoldBattlePotentialOutputText& Build(engine::GameObject* button);

  void OnEnable() override;
  void Refresh();
};

}  // namespace brimvale
