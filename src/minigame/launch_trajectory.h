#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace engine {
class Camera;
}

namespace brimvale {

// How a throw is aimed and where it flies: the pointer's ray meets a plane a little in front
// of the launcher, and the fireball leaves towards that point at the launch speed, bent by
// gravity. Plain functions, so aiming can be checked without a scene.
class LaunchTrajectory {
 public:
  // Seconds between two points of the preview.
  static constexpr float kPreviewStep = 0.1f;

  // The aim point under `screenPoint`: where the camera's ray through it meets the plane
  // facing the camera through the spawn point moved `planeDistance` along the view direction.
  static std::optional<glm::vec3> AimPoint(const engine::Camera& camera, glm::vec2 screenPoint, glm::vec3 spawn,
                                           float planeDistance);
  static glm::vec3 Direction(glm::vec3 spawn, glm::vec3 aimPoint);
  static glm::vec3 LaunchVelocity(glm::vec3 spawn, glm::vec3 aimPoint, float launchVelocity) {
    return launchVelocity * Direction(spawn, aimPoint);
  }

  // The preview's points, `kPreviewStep` seconds apart from the spawn point, for direction
  // `direction` (unit length): the path the fireball then flies under gravity `gravity`.
  static void PreviewPoints(glm::vec3 spawn, glm::vec3 direction, float launchVelocity, float gravity, int count,
                            std::vector<glm::vec3>& points);

  // Where on the aiming plane to point so that a throw passes through `target` (only its x and
  // y count), with the fireball's speed across the screen near `speedShare` of the launch
  // speed, on the low arc or the high one. None when no such throw reaches the target.
  static std::optional<glm::vec3> AimPointFor(glm::vec3 spawn, glm::vec2 target, float launchVelocity, float gravity,
                                              float planeDistance, float speedShare, bool highArc);
  // How long the throw through `aimPoint` takes to cover the horizontal distance to `targetX`.
  static std::optional<float> FlightTime(glm::vec3 spawn, glm::vec3 aimPoint, float launchVelocity, float targetX);
};

}  // namespace brimvale
