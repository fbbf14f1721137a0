#pragma once

#include <string>
#include <vector>

namespace brimvale {

// One chest kind.
struct Lootbox {
  std::string ChestName;
  int TotalCount = 0;  // trinket pieces handed out in total
  int MinTypes = 0;    // inclusive range of how many different trinkets get pieces
  int MaxTypes = 0;
  std::string OpenClipID;   // sound id
  std::string BoxPrefabID;  // model under "ChestPrefabs/"

  template <class V>
  void Fields(V& v) {
    v("ChestName", ChestName);
    v("TotalCount", TotalCount);
    v("MinTypes", MinTypes);
    v("MaxTypes", MaxTypes);
    v("OpenClipID", OpenClipID);
    v("BoxPrefabID", BoxPrefabID);
  }
};

// ChestData.json
struct ChestData {
  std::vector<Lootbox> Chests;  // indexed by chest number

  template <class V>
  void Fields(V& v) {
    v("Chests", Chests);
  }
};

}  // namespace brimvale
