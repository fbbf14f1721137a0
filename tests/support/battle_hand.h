#pragma once

#include "battle/battle_manager.h"
#include "battle/battler_behaviour.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "support/test_world.h"

namespace testing_support {

// Fights a started battle through its own buttons, as a player would: the special attack
// whenever it is charged, continue between the opponent's creatures. False when the battle has
// no such buttons or did not end within `seconds`.
inline bool FightToTheEnd(TestWorld& world, brimvale::BattleManager& battle, double seconds = 180.0) {
  auto* player = dynamic_cast<brimvale::PlayerBattlerBehaviour*>(battle.player.get());
  auto* next = battle.continueScreen ? battle.continueScreen->GetComponentInChildren<engine::ui::Button>(true) : nullptr;
  if (!player || !player->specialAttackButton || !next) return false;
  for (double waited = 0.0; waited < seconds && !battle.Outcome(); waited += 1.0 / 60.0) {
    if (battle.continueScreen->activeSelf()) world.Click(*next);
    else if (player->specialAttackButton->IsInteractable()) world.Click(*player->specialAttackButton);
    world.StepFrame();
  }
  return battle.Outcome().has_value();
}

}  // namespace testing_support
