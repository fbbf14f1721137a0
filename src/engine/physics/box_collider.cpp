/*
 * Derives the box's centre, axes and half extents from the object's matrix, whose first two
 * columns hold the scaled axes. A size of 2 at scale 3 gives a half extent of 3.
 */
#include "engine/physics/box_collider.h"

namespace engine {

namespace {
glm::vec2 UnitOr(glm::vec2 v, glm::vec2 fallback, float& length) {
  length = glm::length(v);
  return length > 1e-8f ? v / length : fallback;
}
}  // namespace

WorldShape BoxCollider::BuildShape(const glm::mat4& m) const {
  const glm::vec4 c = m * glm::vec4(offset, 0.0f, 1.0f);
  float sx = 0.0f;
  float sy = 0.0f;
  const glm::vec2 ax = UnitOr(glm::vec2(m[0]), {1.0f, 0.0f}, sx);
  // An axis scaled to nothing falls back to the other's perpendicular.
  const glm::vec2 ay = UnitOr(glm::vec2(m[1]), {-ax.y, ax.x}, sy);
  return WorldShape::Box({c.x, c.y}, c.z, glm::abs(size) * 0.5f * glm::vec2(sx, sy), ax, ay);
}

}  // namespace engine
