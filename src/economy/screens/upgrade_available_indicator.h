#pragma once

#include "engine/component.h"
#include "engine/event.h"

namespace brimvale {

// The badge on the shop button: visible while some upgrade is affordable; it keeps listening while hidden.
class UpgradeAvailableIndicator : public engine::Component {
 public:
  void Refresh();

  void OnStart() override;

 private:
  engine::Subscription slowUpdate;
  engine::Subscription upgrades;
};

}  // namespace brimvale
