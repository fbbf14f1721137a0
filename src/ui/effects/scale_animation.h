#pragma once

#include "engine/animation/animation_curve.h"
#include "engine/component.h"

namespace brimvale {

// Grows an object in, idles it, and shrinks it out before hiding it, on real time.
class ScaleAnimation : public engine::Component {
 public:
  engine::AnimationCurve spawnAnim = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.25f, 1.0f);
  engine::AnimationCurve idleAnim = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
  bool skipSpawnAnimation = false;
  bool activateOnWake = false;
  float spawnAnimationLength = 0.0f;  // taken from spawnAnim when created
  double spawnTime = 0.0;
  double idleTime = 0.0;
  bool despawning = false;

  void Activate();
  // Shrinks out, then hides; nothing happens to an object that is not shown.
  void Deactivate();

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void SetScale(float scale);
};

}  // namespace brimvale
