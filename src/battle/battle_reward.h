#pragma once

#include <string>

#include "core/shared_types.h"

namespace brimvale {

// One prize of a won battle or a minigame step. Plain data: the tamer table and the minigame's
// configuration both hold lists of these.
struct BattleReward {
  BattleRewardType reward = BattleRewardType::Gold;
  double amount = 0.0;

  // Pays it to the player without the collection particles; an unknown type pays nothing.
  void Claim() const;
  // "2 Potions", "500 Coins", "3 Gems".
  std::string ToString() const;
  // The reward line's text: the abbreviated amount alone, or with the type's name.
  std::string LineText(bool numberOnly) const;
};

}  // namespace brimvale
