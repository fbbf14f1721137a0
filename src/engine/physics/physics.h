#pragma once

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

#include "engine/camera.h"

namespace engine {

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  float distance = 0.0f;
};

// Queries against every enabled collider, triggers included, at their placement right now.
class Physics {
 public:
  // The nearest hit within maxDistance; with a tag filter, only colliders whose object has that tag.
  static bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, std::string_view tagFilter = {});
  // Every hit, nearest first; at equal distance solid colliders come before triggers.
  static void RaycastAll(const Ray& ray, float maxDistance, std::vector<RaycastHit>& hits);

  static glm::vec3 gravity();
  static void SetGravity(const glm::vec3& gravity);
};

}  // namespace engine
