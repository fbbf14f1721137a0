#pragma once

#include <string>
#include <vector>

namespace brimvale {

// One computer opponent of the tamer data file.
struct TamerData {
  std::string ID;
  std::string Name;
  std::vector<int> DragonLevels;  // absolute levels, in team order
  std::vector<int> DragonTypes;   // ElementType numbers, same index as DragonLevels
  double Gold = 0.0;
  double Gems = 0.0;
  double Potions = 0.0;

  template <class V>
  void Fields(V& v) {
    v("ID", ID);
    v("Name", Name);
    v("DragonLevels", DragonLevels);
    v("DragonTypes", DragonTypes);
    v("Gold", Gold);
    v("Gems", Gems);
    v("Potions", Potions);
  }
};

// TamerData.json
struct TamerDictionaryData {
  std::vector<TamerData> Tamers;

  template <class V>
  void Fields(V& v) {
    v("Tamers", Tamers);
  }
};

}  // namespace brimvale
