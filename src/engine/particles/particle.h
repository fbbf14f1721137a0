#pragma once

#include <glm/glm.hpp>

namespace engine {

// One live particle, in world space. size and colour are as of the last update.
struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float startSize = 0.1f;
  float size = 0.1f;
  glm::vec4 startColor{1.0f};
  glm::vec4 color{1.0f};  // alpha faded over the lifetime
};

}  // namespace engine
