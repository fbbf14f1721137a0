#pragma once

#include <glm/glm.hpp>

#include "engine/camera.h"

namespace engine {

// A collider as placed in the world this frame: a flat circle or box lying in the plane z = z.
struct WorldShape {
  enum class Kind { Circle, Box };
  Kind kind = Kind::Circle;
  glm::vec2 center{0.0f};
  float z = 0.0f;
  float radius = 0.0f;             // circle
  glm::vec2 halfExtents{0.0f};     // box, along its own axes
  glm::vec2 axisX{1.0f, 0.0f};     // box axes, unit length
  glm::vec2 axisY{0.0f, 1.0f};
  glm::vec2 boundsMin{0.0f};
  glm::vec2 boundsMax{0.0f};

  static WorldShape Circle(glm::vec2 center, float z, float radius);
  static WorldShape Box(glm::vec2 center, float z, glm::vec2 halfExtents, glm::vec2 axisX, glm::vec2 axisY);

  bool ContainsPoint(glm::vec2 point) const;
  bool SamePlacement(const WorldShape& other) const;
};

// How two shapes overlap: normal points from the first towards the second.
struct Penetration {
  glm::vec2 normal{0.0f, 1.0f};
  float depth = 0.0f;
};

// Touching edges do not count; the shapes must share some area.
bool Overlap(const WorldShape& a, const WorldShape& b, Penetration* penetration = nullptr);

// A ray that crosses the shape's plane hits it where it crosses; a ray lying in that plane
// (the 2D case, |direction.z| ~ 0) is traced across the shape's outline. The direction must be
// unit length; distance is along it.
bool RaycastShape(const WorldShape& shape, const Ray& ray, float maxDistance, float& distance);

}  // namespace engine
