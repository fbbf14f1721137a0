#pragma once

#include <string>
#include <vector>

namespace brimvale {

struct TrinketData {
  std::string EffectName;
  int StatTypeID = 0;  // TrinketModifier number
  float BoostPerLevel = 0.0f;  // fraction, 0.05 = 5 % per level
  std::string IconID;          // picture under "Trinkets/"

  template <class V>
  void Fields(V& v) {
    v("EffectName", EffectName);
    v("StatTypeID", StatTypeID);
    v("BoostPerLevel", BoostPerLevel);
    v("IconID", IconID);
  }
};

// TrinketData.json; a trinket's number is its index.
struct TrinketManagerData {
  std::vector<TrinketData> Trinkets;

  template <class V>
  void Fields(V& v) {
    v("Trinkets", Trinkets);
  }
};

}  // namespace brimvale
