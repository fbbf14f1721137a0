#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace brimvale {

// The effect of one attack. The base kind moves to the target and plays there; the kinds
// below play from the attacker in their own ways.
class BaseAttackParticles : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> particles;
  bool playImmediately = false;

  virtual void PlayParticles(engine::Transform& user, engine::Transform& target);
  // Every particle system of the effect takes the colour, keeping its own start alpha.
  void UpdateParticleColour(glm::vec4 colour);

 protected:
  void PlayAt(glm::vec3 position);
};

// Plays at the attacker, turned towards the target.
class DirectionalAttackParticles : public BaseAttackParticles {
 public:
  void PlayParticles(engine::Transform& user, engine::Transform& target) override;
};

// Flies from the attacker to the target in travelTime, then stops.
class ProjectileAttackParticles : public BaseAttackParticles {
 public:
  float travelTime = 0.4f;
  void PlayParticles(engine::Transform& user, engine::Transform& target) override;

 private:
  engine::Routine Fly(glm::vec3 from, glm::vec3 to);
};

// Casts a ray at the target, shifted at random by up to `variance`, and plays where it hits.
class RaycastAttackParticles : public BaseAttackParticles {
 public:
  float variance = 0.3f;
  void PlayParticles(engine::Transform& user, engine::Transform& target) override;
};

// Charges at the attacker, then bursts at the target after resultDelay.
class ChargeResultParticles : public BaseAttackParticles {
 public:
  engine::Ref<engine::ParticleSystem> chargeParticles;
  float resultDelay = 0.6f;
  void PlayParticles(engine::Transform& user, engine::Transform& target) override;

 private:
  engine::Routine ChargeThenBurst(glm::vec3 at);
};

}  // namespace brimvale
