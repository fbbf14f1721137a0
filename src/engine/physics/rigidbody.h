#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"

namespace engine {

// Moves its object by its velocity every frame on game time. Gravity bends the path unless
// the body is kinematic, in which case only code moves it. Colliders on the same object ride on it.
class Rigidbody : public Component {
 public:
  glm::vec3 velocity{0.0f};
  float gravityScale = 1.0f;
  bool isKinematic = false;

  bool isDynamic() const { return !isKinematic && isActiveAndEnabled(); }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
