#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace brimvale {

// Spins an object about an axis, optionally for a while, with noise or easing; or keeps it
// facing a target.
class RotateSimple : public engine::Component {
 public:
  glm::vec3 axis{0.0f, 0.0f, 1.0f};
  float speed = 5.0f;  // degrees per second
  float minSpeed = 5.0f;
  float maxSpeed = 100.0f;
  float baseSpeed = 5.0f;
  bool randomizeAxisOnStart = false;
  bool randomizeRotationOnStart = false;
  bool randomizeSpeedOnStart = false;
  bool localRotation = true;
  bool DisableAfterSetting = false;
  bool rotateForSeconds = false;
  bool useNoise = false;
  bool lerpToSpeed = false;
  bool ignoreTimescale = false;
  glm::vec3 startRotation{0.0f};  // angle limits in degrees
  engine::Ref<engine::GameObject> target;
  float t = 0.0f;
  float rotateTime = 0.0f;

  void SetRotation(float newSpeed, glm::vec3 newAxis);
  void SetSpeed(float newSpeed);
  void SetTarget(engine::GameObject* newTarget);
  void RotateForSeconds(float time);

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace brimvale
