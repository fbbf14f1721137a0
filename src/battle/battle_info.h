#pragma once

#include <optional>

#include "battle/tamer.h"
#include "core/progression/basic_creature_info.h"
#include "core/shared_types.h"

namespace brimvale {

// What the field hands a battle scene and what the battle hands back: the player's creature,
// the opponent, the income when the battle started, and the outcome. Lives across scenes.
struct BattleInfo {
  BasicCreatureInfo playerCreature;
  Tamer opponentInfo;
  double currentGoldPerSec = 0.0;
  std::optional<BattleOutcome> result;

  static BattleInfo& Shared();
  static void ResetStatics();
};

}  // namespace brimvale
