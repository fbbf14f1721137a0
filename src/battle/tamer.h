#pragma once

#include <string>
#include <vector>

#include "battle/battle_reward.h"
#include "core/data/tamer_dictionary_data.h"
#include "core/progression/basic_creature_info.h"

namespace brimvale {

class ProgressionData;

// A computer opponent: its name, its line-up in fighting order and what beating it pays.
// Also describes the player's own row on the league screens.
struct Tamer {
  std::string Name;
  std::vector<BasicCreatureInfo> Dragons;
  std::vector<BattleReward> Rewards;

  // Elements missing from DragonTypes are Grass; a level above the element's last is lowered
  // to it. Rewards in the order gold, gems, potions, each only when above 0.
  static Tamer FromData(const TamerData& data, const ProgressionData& progression);
};

}  // namespace brimvale
