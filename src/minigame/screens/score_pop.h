#pragma once

#include "engine/component.h"
#include "engine/event.h"

namespace brimvale {

// Makes the score label jump each time a point is scored, then settle back.
class ScorePop : public engine::Component {
 public:
  float popScale = 1.45f;
  float settleTime = 0.25f;

  void OnStart() override;
  void OnUpdate() override;

 private:
  float t_ = 1.0f;
  engine::Subscription scored_;
};

}  // namespace brimvale
