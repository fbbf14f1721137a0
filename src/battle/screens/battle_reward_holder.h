#pragma once

#include <string>

#include "battle/battle_reward.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace brimvale {

// One reward line on a result screen: its icon and its amount.
class BattleRewardHolder : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> rewardIcon;
  engine::Ref<engine::ui::Text> rewardText;
  bool numberOnly = true;

  // `iconSprite` is the sprite of the reward type's icon.
  void UpdateDisplay(const std::string& iconSprite, const BattleReward& reward);
};

}  // namespace brimvale
