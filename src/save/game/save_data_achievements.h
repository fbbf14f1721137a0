#pragma once

#include <map>
#include <string>
#include <vector>

#include "save/save_data.h"

namespace brimvale::save {

// Achievement name -> the claimed flag of each of its steps, in step order.
class SaveDataAchievements : public vorn::save::SaveData<SaveDataAchievements> {
 public:
  std::map<std::string, std::vector<bool>> _achievementClaimHistory;

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("_achievementClaimHistory", _achievementClaimHistory);
  }
};

}  // namespace brimvale::save
