/*
 * Plain records for the bonus settings, each with a Fields template that hands a visitor the key
 * and a mutable reference for its members, so one list can serve both filling a record and reading
 * it out.
 */
#pragma once

#include <string>
#include <vector>

namespace brimvale {

struct BonusData {
  std::string Name;
  float BaseReward = 0.0f;
  float AdReward = 0.0f;
  float BaseTime = 0.0f;  // seconds
  float AdTime = 0.0f;    // seconds

  // A member missing from this list never reaches the visitor, so filling the record would leave
  // it at its default.
  template <class V>
  void Fields(V& v) {
    v("Name", Name);
    v("BaseReward", BaseReward);
    v("AdReward", AdReward);
    v("BaseTime", BaseTime);
    v("AdTime", AdTime);
  }
};

struct ExtraBoostData {
  std::string Name;
  float BoostTime = 0.0f;  // seconds

  template <class V>
  void Fields(V& v) {
    v("Name", Name);
    v("BoostTime", BoostTime);
  }
};

// BonusData.json
struct BonusManagerData {
  float LongWaitTime = 0.0f;
  float ShortWaitTime = 0.0f;
  int MinGemEggGap = 0;
  std::vector<BonusData> Bonuses;          // indexed by BonusType
  std::vector<ExtraBoostData> ExtraBoosts;  // indexed by OptionalBonusType

  template <class V>
  void Fields(V& v) {
    v("LongWaitTime", LongWaitTime);
    v("ShortWaitTime", ShortWaitTime);
    v("MinGemEggGap", MinGemEggGap);
    v("Bonuses", Bonuses);
    v("ExtraBoosts", ExtraBoosts);
  }
};

}  // namespace brimvale
