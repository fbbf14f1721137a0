/*
 * Builds a world rotation from the direction between object and point; a point at the object's own
 * position leaves the rotation alone.
 */
#include "ui/effects/facing.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "engine/transform.h"

namespace brimvale {

void Facing::Towards(engine::Transform& transform, const glm::vec3& worldPoint) {
  const glm::vec3 direction = worldPoint - transform.position();
  if (glm::length(direction) <= 0.0f) return;
  const glm::vec3 forward = glm::normalize(direction);
  // Near vertical, world up is almost parallel to forward and cannot fix the roll, so Z is used.
  const glm::vec3 up = std::abs(forward.y) > 0.999f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  transform.SetRotation(glm::quatLookAtLH(forward, up));
}

}  // namespace brimvale
