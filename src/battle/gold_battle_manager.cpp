/*
 * Pits the player's creature against a chest that is given the current income per second, and
 * reports a win whichever side is passed in.
 */
#include "battle/gold_battle_manager.h"

#include "battle/battle_chest_behaviour.h"
#include "battle/battle_info.h"
#include "battle/battler_behaviour.h"

namespace brimvale {

void GoldBattleManager::SetUpSides() {
  const BattleInfo& info = BattleInfo::Shared();
  if (player) player->Initialise(info.playerCreature);
  if (ai) ai->Initialise(chestInfo);
  if (chestObject) chestObject->GoldPerSec = info.currentGoldPerSec;
}

void GoldBattleManager::EndBattle(BattlerBehaviour*) {
  // Further calls stop here, so the result is shown once.
  if (!battleActive) return;
  battleActive = false;
  ShowResult(BattleOutcome::Win);
}

}  // namespace brimvale
