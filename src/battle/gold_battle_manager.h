#pragma once

#include "battle/battle_manager.h"
#include "core/progression/creature_info.h"

namespace brimvale {

class BattleChestBehaviour;

// The daily gold rush: the player's creature against a chest that pays for every hit until
// the clock runs out. It always ends as a win.
class GoldBattleManager : public BattleManager {
 public:
  CreatureInfo chestInfo;
  engine::Ref<BattleChestBehaviour> chestObject;

  void EndBattle(BattlerBehaviour* winner) override;

 protected:
  void SetUpSides() override;
};

}  // namespace brimvale
