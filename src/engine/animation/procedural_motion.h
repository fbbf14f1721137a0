#pragma once

#include <glm/glm.hpp>

#include <string>

#include "engine/animation/animation_curve.h"

namespace engine {

// What starts a motion and how long it runs.
enum class MotionDrive {
  OnTrigger,      // plays its curve once when the trigger is set
  WhileBool,      // blends in along its curve while the bool is true, back out when false
  LoopWhileBool,  // repeats its curve while the bool is true, finishing the cycle after
};

// A small move of an object away from its rest pose, scaled by a weight curve over time.
// At weight 1 the object is offset (in the rest pose's frame), turned about Z and stretched.
struct ProceduralMotion {
  std::string parameter;
  MotionDrive drive = MotionDrive::OnTrigger;
  AnimationCurve weight;
  glm::vec3 offset{0.0f};
  float turnDegrees = 0.0f;
  glm::vec3 scaleChange{0.0f};  // added to a scale of one, per axis
};

}  // namespace engine
