#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, -1.0f};
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
  glm::vec3 normal{0.0f, 0.0f, 1.0f};
  float distance = 0.0f;  // signed distance of the plane from the origin along the normal
  Plane() = default;
  Plane(const glm::vec3& inNormal, const glm::vec3& inPoint)
      : normal(glm::normalize(inNormal)), distance(-glm::dot(normal, inPoint)) {}
  // Distance along the ray to the plane; false when parallel or behind the origin.
  bool Raycast(const Ray& ray, float& enter) const;
};

// Orthographic camera looking down the world's -Z axis; world Y is up on screen.
// orthographicSize is half the visible height in world units.
class Camera : public Component {
 public:
  static Camera* main();

  float orthographicSize = 5.0f;
  glm::vec4 backgroundColor{0.13f, 0.2f, 0.17f, 1.0f};
  int depth = 0;

  void OnEnable() override;
  void OnDisable() override;

  float aspect() const;
  Ray ScreenPointToRay(glm::vec2 screenPoint) const;
  glm::vec3 ScreenToWorldPoint(glm::vec2 screenPoint, float worldZ = 0.0f) const;
  glm::vec2 WorldToScreenPoint(const glm::vec3& world) const;
  float PixelsPerWorldUnit() const;
};

}  // namespace engine
