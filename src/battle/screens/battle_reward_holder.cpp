/*
 * Fills whichever of the two widgets is set, leaving the wording to the reward's own LineText.
 */
#include "battle/screens/battle_reward_holder.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace brimvale {

void BattleRewardHolder::UpdateDisplay(const std::string& iconSprite, const BattleReward& reward) {
  if (rewardIcon) rewardIcon->sprite = iconSprite;
  if (rewardText) rewardText->text = reward.LineText(numberOnly);
}

}  // namespace brimvale
