#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Animator;
}

namespace brimvale {

// Picks which idle variant a creature model plays: each time the model enters its idle state
// (when it appears, and again at the start of every idle cycle) sets the animator integer
// "IdleIndex" to a random value in [0, idleStateCount).
class RandomIdle : public engine::Component {
 public:
  static constexpr const char* kParameter = "IdleIndex";

  int idleStateCount = 1;
  float cycleSeconds = 1.5f;  // length of one idle bob, game time
  engine::Ref<engine::Animator> anim;  // found on the object when unset

  void OnStateEnter();

  void OnEnable() override;
  void OnUpdate() override;

 private:
  float inState_ = 0.0f;
};

}  // namespace brimvale
