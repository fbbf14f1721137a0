/*
 * Describes the special-attack records; Fields passes each member with its name in the file to a
 * visitor, so one list serves whichever visitor is given.
 */
#pragma once

#include <vector>

namespace brimvale {

struct SpecialAttack {
  int AttackTypeID = 0;  // AttackType number, key of the lookup
  float DamageModifier = 0.0f;
  float ChargeRate = 0.0f;

  template <class V>
  void Fields(V& v) {
    v("AttackTypeID", AttackTypeID);
    v("DamageModifier", DamageModifier);
    v("ChargeRate", ChargeRate);
  }
};

// SpecialAttackData.json
struct SpecialAttackData {
  std::vector<SpecialAttack> SpecialAttacks;

  template <class V>
  void Fields(V& v) {
    v("SpecialAttacks", SpecialAttacks);
  }
};

}  // namespace brimvale
