#pragma once

#include "engine/physics/collider.h"

namespace engine {

// Turns with the object's rotation about Z and stretches with its X and Y scale.
class BoxCollider : public Collider {
 public:
  glm::vec2 size{1.0f};

 protected:
  WorldShape BuildShape(const glm::mat4& localToWorld) const override;
};

}  // namespace engine
