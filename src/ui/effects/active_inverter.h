#pragma once

#include "engine/component.h"

namespace brimvale {

// Shows its object exactly when a switch bound to it is off (a "locked" badge, say).
class ActiveInverter : public engine::Component {
 public:
  void SetInverseActive(bool input);
};

}  // namespace brimvale
