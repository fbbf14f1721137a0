#pragma once

namespace brimvale {

// Income constants shared by every creature on the field.
struct DragonGoldData {
  float baseGold = 10.0f;
  float goldScaling = 2.0f;

  static const DragonGoldData& Shared();

  // baseGold * goldScaling ^ level, in double precision: 10 at level 0, 10240 at level 10.
  double IncomeForLevel(int level) const;
};

// Gold per second of one creature of this absolute level, before multipliers.
double CreatureIncomeForLevel(int level);

}  // namespace brimvale
