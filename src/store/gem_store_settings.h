#pragma once

#include <string>
#include <vector>

#include "core/shared_types.h"

namespace brimvale {

// The store window's side of one item: what kind it is, how it looks and asks, and the price
// and label it shows until the game data gives its own.
struct GemStoreItemSetting {
  std::string id;
  PremiumPurchaseType type = PremiumPurchaseType::Chest;
  std::string image;
  int price = 0;
  std::string label;
  bool displayAmount = false;
  bool showPreview = true;
};

class GemStoreSettings {
 public:
  // assets/config/gem_store.json; an unreadable file is logged and gives no items.
  static std::vector<GemStoreItemSetting> Load();
  // Throws std::runtime_error naming the item and field at fault.
  static std::vector<GemStoreItemSetting> Parse(const std::string& text);
};

}  // namespace brimvale
