#pragma once

#include <glm/glm.hpp>

#include <string_view>

#include "engine/component.h"
#include "engine/physics/world_shape.h"

namespace engine {

class Rigidbody;

// A flat area on the XY plane of its object, in world units. Its tag is the object's tag.
// Overlap changes reach every enabled component of the object as OnTriggerEnter/Exit (when
// either side is a trigger) or OnCollisionEnter (solid contact with a moving rigid body).
class Collider : public Component {
 public:
  bool isTrigger = false;
  glm::vec2 offset{0.0f};  // local, before the object's scale and rotation

  bool CompareTag(std::string_view tag) const;
  Rigidbody* attachedRigidbody() const { return body_; }

  // Placement now, from the transform chain (not the last physics step's).
  WorldShape ComputeWorldShape() const;
  bool OverlapPoint(glm::vec2 worldPoint) const { return ComputeWorldShape().ContainsPoint(worldPoint); }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual WorldShape BuildShape(const glm::mat4& localToWorld) const = 0;

 private:
  friend class PhysicsWorld;
  WorldShape shape_;        // as of the last physics step
  bool placed_ = false;     // shape_ is valid
  bool moved_ = true;       // placement changed in the last step
  Rigidbody* body_ = nullptr;
};

}  // namespace engine
