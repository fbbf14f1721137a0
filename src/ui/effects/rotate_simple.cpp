/*
 * Each update either faces the target or turns the object by one small step about its axis. The
 * step's speed is worked out again from baseSpeed each time, then changed by noise and easing. A
 * timed spin counts in t up to rotateTime and then disables the component.
 */
#include "ui/effects/rotate_simple.h"

#include <glm/gtc/noise.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/time.h"
#include "ui/effects/facing.h"

namespace brimvale {

namespace {
float Symmetric(float limit) { return engine::Random::Range(-limit, limit); }
}  // namespace

void RotateSimple::SetRotation(float newSpeed, glm::vec3 newAxis) {
  speed = newSpeed;
  axis = newAxis;
}

void RotateSimple::SetSpeed(float newSpeed) {
  speed = newSpeed;
  baseSpeed = newSpeed;
}

void RotateSimple::SetTarget(engine::GameObject* newTarget) { target = newTarget; }

void RotateSimple::RotateForSeconds(float time) {
  SetEnabled(true);
  rotateForSeconds = true;
  // Time adds up: asking for 1 second twice during a spin makes it last 2.
  rotateTime += time;
}

void RotateSimple::OnStart() {
  if (randomizeAxisOnStart) {
    // The axis components act as limits here: (0, 0, 1) gives some z between -1 and 1, which
    // normalizing turns into a spin one way or the other.
    axis = {Symmetric(axis.x), Symmetric(axis.y), Symmetric(axis.z)};
    if (glm::length(axis) > 0.0f) axis = glm::normalize(axis);
  }
  if (randomizeRotationOnStart) {
    const glm::vec3 degrees{Symmetric(startRotation.x), Symmetric(startRotation.y), Symmetric(startRotation.z)};
    const glm::quat rotation(glm::radians(degrees));
    if (localRotation)
      transform().localRotation = rotation;
    else
      transform().SetRotation(rotation);
  }
  // The starting speed comes from minSpeed or the random range, replacing any baseSpeed set before
  // the start.
  speed = baseSpeed = randomizeSpeedOnStart ? engine::Random::Range(minSpeed, maxSpeed) : minSpeed;
  if (DisableAfterSetting) SetEnabled(false);
}

void RotateSimple::OnUpdate() {
  if (target) {
    Facing::Towards(transform(), target->transform().position());
    // A target takes over completely; neither the spin nor its timer advances.
    return;
  }
  if (rotateForSeconds && t > rotateTime) {
    SetEnabled(false);
    t = 0.0f;
    rotateTime = 0.01f;
    return;
  }
  speed = baseSpeed;
  if (useNoise) {
    const float g = 0.25f * static_cast<float>(engine::Time::time());
    // Perlin noise in [0, 1], as the curves of the designers expect.
    const float noise = std::clamp(glm::perlin(glm::vec2(g, g)) * 0.5f + 0.5f, 0.0f, 1.0f);
    // Maps noise from [0, 1] to [-1, 1]: 0.75 gives half speed, 0.25 half speed backwards.
    speed *= 2.0f * noise - 1.0f;
  }
  // Eases in from rest: at t = 0.5 of a 2 second spin, a speed of 40 becomes 10.
  if (lerpToSpeed && rotateForSeconds && rotateTime > 0.0f) speed = speed * std::clamp(t / rotateTime, 0.0f, 1.0f);
  const float dt = ignoreTimescale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  if (glm::length(axis) > 0.0f) {
    const glm::quat step = glm::angleAxis(glm::radians(speed * dt), glm::normalize(axis));
    // Multiplying on the right turns about the object's own axis, not the parent's.
    transform().localRotation = transform().localRotation * step;
  }
  if (rotateForSeconds) t += engine::Time::deltaTime();
}

}  // namespace brimvale
