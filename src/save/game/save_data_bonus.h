#pragma once

#include <vector>

#include "save/save_data.h"
#include "save/game/save_record_rules.h"

namespace brimvale::save {

// One boost: which one, how far its countdown has run, and whether it was claimed with the
// larger values.
struct BonusInfo {
  int _bonusId = 0;
  float _time = 0.0f;
  bool _adWatched = false;

  template <class V>
  void Fields(V& v) {
    v("_bonusId", _bonusId, rules::IndexOrNone());
    v("_time", _time, rules::Seconds());
    v("_adWatched", _adWatched);
  }
};

class SaveDataBonus : public vorn::save::SaveData<SaveDataBonus> {
 public:
  static constexpr int NoBoost = -1;

  // The egg's timed boost; _bonusId is a BonusType or NoBoost.
  BonusInfo _bonusInfo;
  // One per OptionalBonusType, in enumeration order.
  std::vector<BonusInfo> _extraBonusInfos;

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("_bonusInfo", _bonusInfo);
    v("_extraBonusInfos", _extraBonusInfos);
  }
};

}  // namespace brimvale::save
