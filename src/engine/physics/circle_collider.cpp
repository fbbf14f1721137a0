/*
 * Places the circle through the full matrix and measures scale from its columns: radius 0.5 at
 * scale (2, 3) becomes 1.5.
 */
#include "engine/physics/circle_collider.h"

#include <algorithm>

namespace engine {

WorldShape CircleCollider::BuildShape(const glm::mat4& m) const {
  const glm::vec4 c = m * glm::vec4(offset, 0.0f, 1.0f);
  const float scale = std::max(glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1])));
  return WorldShape::Circle({c.x, c.y}, c.z, radius * scale);
}

}  // namespace engine
