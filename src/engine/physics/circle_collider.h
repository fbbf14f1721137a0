#pragma once

#include "engine/physics/collider.h"

namespace engine {

// The radius grows with the larger of the object's X and Y scale.
class CircleCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  WorldShape BuildShape(const glm::mat4& localToWorld) const override;
};

}  // namespace engine
