#pragma once

#include <memory>

#include "economy/trinket.h"

namespace brimvale {

// One line of a chest's result: pieces for one trinket.
struct LootBoxOutput {
  std::shared_ptr<Trinket> trinketType;
  int amount = 0;
};

}  // namespace brimvale
