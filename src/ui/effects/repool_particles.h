#pragma once

#include "engine/component.h"
#include "engine/event.h"

namespace brimvale {

// Puts a pooled particle effect back into the object pool once it has stopped playing.
class RepoolParticles : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription stopped_;
};

}  // namespace brimvale
