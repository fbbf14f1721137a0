#pragma once

#include <string>
#include <vector>

#include "core/serialization/member_rules.h"

namespace brimvale {

// One creature kind.
struct DragonData {
  std::string DragonID;  // model under "Dragons/"
  std::string Name;
  std::string Description;
  int ElementID = 0;  // ElementType number
  float AttackModifier = 0.0f;
  float DefenceModifier = 0.0f;
  float SpeedModifier = 0.0f;
  int SpecialTypeID = 0;  // AttackType number
  std::string SpecialAttackName;

  template <class V>
  void Fields(V& v) {
    v("DragonID", DragonID);
    v("Name", Name);
    v("Description", Description);
    v("ElementID", ElementID);
    v("AttackModifier", AttackModifier);
    v("DefenceModifier", DefenceModifier);
    v("SpeedModifier", SpeedModifier);
    v("SpecialTypeID", SpecialTypeID);
    v("SpecialAttackName", SpecialAttackName);
  }
};

// DragonData.json. The three stat constants are kept in the file but the game uses those of
// CreatureProgression.json.
struct ProgressionManagerData {
  float StatGrowth = 0.0f;
  float AttackBaseStat = 0.0f;
  float DefenseBaseStat = 0.0f;
  std::vector<DragonData> Dragons;  // all elements mixed; per element in kind order

  template <class V>
  void Fields(V& v) {
    // In the file for the tools that edit it; the game reads the progression asset's constants.
    v("StatGrowth", StatGrowth, vorn::serialization::Optional);
    v("AttackBaseStat", AttackBaseStat, vorn::serialization::Optional);
    v("DefenseBaseStat", DefenseBaseStat, vorn::serialization::Optional);
    v("Dragons", Dragons);
  }
};

}  // namespace brimvale
