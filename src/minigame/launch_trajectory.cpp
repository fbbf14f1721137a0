#include "minigame/launch_trajectory.h"

#include <cmath>

#include "engine/camera.h"

namespace brimvale {

std::optional<glm::vec3> LaunchTrajectory::AimPoint(const engine::Camera& camera, glm::vec2 screenPoint,
                                                     glm::vec3 spawn, float planeDistance) {
  const engine::Ray ray = camera.ScreenPointToRay(screenPoint);
  const glm::vec3 forward = glm::normalize(ray.direction);
  const engine::Plane plane(forward, spawn + forward * planeDistance);
  float enter = 0.0f;
  if (!plane.Raycast(ray, enter)) return std::nullopt;
  return ray.GetPoint(enter);
}

glm::vec3 LaunchTrajectory::Direction(glm::vec3 spawn, glm::vec3 aimPoint) {
  const glm::vec3 along = aimPoint - spawn;
  const float length = glm::length(along);
  return length > 0.0f ? along / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

// The climb angle splits the launch speed into its vertical part and the part along the
// ground direction (x, z). That ground part is spread over the ground direction made unit
// length, so the preview is the very path the body flies.
void LaunchTrajectory::PreviewPoints(glm::vec3 spawn, glm::vec3 direction, float launchVelocity, float gravity,
                                     int count, std::vector<glm::vec3>& points) {
  const glm::vec2 ground(direction.x, direction.z);
  const float groundLength = glm::length(ground);
  const float theta = std::copysign(std::atan2(std::abs(direction.y), groundLength), direction.y);
  const glm::vec2 groundUnit = groundLength > 0.0f ? ground / groundLength : glm::vec2(0.0f);
  const float v = launchVelocity;
  points.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
  for (int i = 0; i < count; ++i) {
    const float s = kPreviewStep * static_cast<float>(i);
    const float across = s * v * std::cos(theta);
    points[i] = {spawn.x + across * groundUnit.x, spawn.y + s * v * std::sin(theta) - 0.5f * gravity * s * s,
                 spawn.z + across * groundUnit.y};
  }
}

std::optional<glm::vec3> LaunchTrajectory::AimPointFor(glm::vec3 spawn, glm::vec2 target, float launchVelocity,
                                                       float gravity, float planeDistance, float speedShare,
                                                       bool highArc) {
  if (speedShare <= 0.0f || speedShare >= 1.0f || gravity <= 0.0f) return std::nullopt;
  // Speed across the screen w, at angle phi: the classic throw through (x, y).
  const float w = launchVelocity * speedShare;
  const float x = target.x - spawn.x;
  const float y = target.y - spawn.y;
  const float across = std::abs(x);
  const float w2 = w * w;
  const float root = w2 * w2 - gravity * (gravity * across * across + 2.0f * y * w2);
  if (root < 0.0f) return std::nullopt;
  float phi;
  if (across < 1e-4f) {
    if (y <= 0.0f || w2 < 2.0f * gravity * y) return std::nullopt;
    phi = 1.5707964f;
  } else {
    const float sq = std::sqrt(root);
    phi = std::atan((w2 + (highArc ? sq : -sq)) / (gravity * across));
  }
  // The aiming plane's depth sets how much of the launch speed goes across the screen:
  // share = r / sqrt(r^2 + depth^2) for an aim point r away from the spawn point.
  const float r = planeDistance * speedShare / std::sqrt(1.0f - speedShare * speedShare);
  const float side = x < 0.0f ? -1.0f : 1.0f;
  return glm::vec3(spawn.x + side * r * std::cos(phi), spawn.y + r * std::sin(phi), spawn.z - planeDistance);
}

std::optional<float> LaunchTrajectory::FlightTime(glm::vec3 spawn, glm::vec3 aimPoint, float launchVelocity,
                                                  float targetX) {
  const float vx = LaunchVelocity(spawn, aimPoint, launchVelocity).x;
  const float dx = targetX - spawn.x;
  if (std::abs(vx) < 1e-4f) return std::abs(dx) < 1e-3f ? std::optional<float>(0.0f) : std::nullopt;
  const float t = dx / vx;
  if (t < 0.0f) return std::nullopt;
  return t;
}

}  // namespace brimvale
