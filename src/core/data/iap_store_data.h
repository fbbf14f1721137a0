#pragma once

#include <string>
#include <vector>

namespace brimvale {

// One gem-priced store item; ID matches an item placed in the store screen.
struct PremiumPurchaseData {
  std::string ID;
  std::string Label;  // "{0}" is replaced by IntextAmount
  std::string Description;
  int GemCost = 0;
  int IntextAmount = 0;
  float Amount = 0.0f;

  template <class V>
  void Fields(V& v) {
    v("ID", ID);
    v("Label", Label);
    v("Description", Description);
    v("GemCost", GemCost);
    v("IntextAmount", IntextAmount);
    v("Amount", Amount);
  }
};

// IAPStoreData.json
struct IAPStoreData {
  std::vector<PremiumPurchaseData> GemStoreItems;

  template <class V>
  void Fields(V& v) {
    v("GemStoreItems", GemStoreItems);
  }
};

}  // namespace brimvale
