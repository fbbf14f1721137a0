#pragma once

#include "engine/component.h"
#include "engine/event.h"

namespace brimvale {

// A marker shown while some unlocked trinket has the pieces for its next level; it keeps
// listening while hidden.
class TrinketLevelUpIndicator : public engine::Component {
 public:
  void Refresh();

  void OnStart() override;

 private:
  engine::Subscription slowUpdate;
};

}  // namespace brimvale
