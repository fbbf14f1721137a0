#pragma once

#include <glm/glm.hpp>

#include "engine/animation/animation_curve.h"
#include "engine/component.h"

namespace brimvale {

// Bobs an object up and down along a curve of real time.
class BounceEffect : public engine::Component {
 public:
  bool onUI = false;  // moves a UI element's anchored position
  float displacement = 10.0f;
  engine::AnimationCurve animation{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}};
  bool shouldOffset = true;
  float offset = 0.0f;

  // Takes the current position as the one to bob about.
  void UpdateRootPosition();

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  glm::vec3 Position() const;
  void Place();
  glm::vec3 start_{0.0f};
};

}  // namespace brimvale
