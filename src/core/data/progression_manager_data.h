#pragma once

#include <string>
#include <vector>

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
    v("StatGrowth", StatGrowth);
    v("AttackBaseStat", AttackBaseStat);
    v("DefenseBaseStat", DefenseBaseStat);
    v("Dragons", Dragons);
  }
};

}  // namespace brimvale
