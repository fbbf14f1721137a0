#pragma once

#include <glm/glm.hpp>

namespace engine {
class Transform;
}

namespace brimvale {

// Turns an object so that its front (+Z, the side a sprite shows) points at a place.
class Facing {
 public:
  static void Towards(engine::Transform& transform, const glm::vec3& worldPoint);
};

}  // namespace brimvale
