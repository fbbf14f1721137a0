#pragma once

#include <vector>

#include "engine/physics/physics.h"
#include "engine/pointer_events.h"

namespace engine {

// Finds colliders under a screen point through the main camera. UI raycasters use lower
// priorities, so anything on a canvas is hit before the world behind it.
class WorldPointerRaycaster : public PointerRaycaster {
 public:
  static constexpr int kPriority = 1000;
  static constexpr float kMaxDistance = 10000.0f;

  int priority() const override { return kPriority; }
  void Raycast(glm::vec2 screenPosition, std::vector<RaycastHit2D>& hits) override;

 private:
  std::vector<RaycastHit> physicsHits_;
};

}  // namespace engine
