#pragma once

#include <string>

#include "engine/component.h"

namespace brimvale {

// A thrown fireball (pooled as "Fireball"). The first thing it touches ends it: a standing
// target is hit and bursts; anything else (the ground) makes it fizzle out.
class MinigameProjectile : public engine::Component {
 public:
  static constexpr const char* kHitSound = "FireballHit";
  static constexpr const char* kMissSound = "Fizzle";

  std::string explosionID = "FireballExplosion";
  std::string fizzleID = "FireballFizzle";
  float lifetime = 10.0f;
  float time = 0.0f;  // counts down from lifetime

  void OnEnable() override;
  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override { Collide(other); }
  void OnCollisionEnter(engine::Collider& other) override { Collide(other); }

 private:
  void Collide(engine::Collider& other);
  void PlayEffect(const std::string& poolId);
  void ReturnToPool();
  bool done_ = false;
};

}  // namespace brimvale
