#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/object.h"

namespace brimvale {

// Walks its object back and forth between two points, one leg every `lerpTime` seconds of
// game time, counted from the start of the game.
class PositionLerp : public engine::Component {
 public:
  engine::Ref<engine::GameObject> startTransform;
  engine::Ref<engine::GameObject> endTransform;
  float lerpTime = 3.0f;
  // Shows the path between the two ends, when set: its two ends are placed at start.
  engine::Ref<engine::GameObject> pathVisualisation;

  // Where the object is at game time `time` on the path from `start` to `end`.
  static glm::vec3 PositionAt(double time, float lerpTime, glm::vec3 start, glm::vec3 end);

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace brimvale
