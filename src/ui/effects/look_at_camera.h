#pragma once

#include "engine/component.h"

namespace brimvale {

// Keeps its object turned towards the main camera.
class LookAtCamera : public engine::Component {
 public:
  void OnUpdate() override;
};

}  // namespace brimvale
