/*
 * Places and plays the particle effect of one attack. Each kind's PlayParticles works out a
 * position from the attacker and the target and plays through the shared PlayAt, at once or from a
 * routine. The projectile and the charge go on over later frames, working from positions copied at
 * the start, and stop their earlier routine before starting anew.
 */
#include "battle/attack_particles.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/camera.h"
#include "engine/physics/physics.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace brimvale {

namespace {
// The angle is measured in the xy plane from the x axis, and z is ignored: from (0, 0) to (1, 1)
// gives 45 degrees, straight up gives 90.
float FacingDegrees(glm::vec3 from, glm::vec3 to) {
  return glm::degrees(std::atan2(to.y - from.y, to.x - from.x));
}
void Face(engine::Transform& transform, glm::vec3 from, glm::vec3 to) {
  transform.localRotation = glm::angleAxis(glm::radians(FacingDegrees(from, to)), glm::vec3(0.0f, 0.0f, 1.0f));
}
}  // namespace

void BaseAttackParticles::PlayAt(glm::vec3 position) {
  transform().SetPosition(position);
  if (particles) {
    // Clearing first removes what an earlier play left in the air, which would otherwise jump to
    // or mix with the new one.
    particles->Clear();
    particles->Play();
  }
}

void BaseAttackParticles::PlayParticles(engine::Transform&, engine::Transform& target) { PlayAt(target.position()); }

void BaseAttackParticles::UpdateParticleColour(glm::vec4 colour) {
  for (auto* system : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
    system->startColor = glm::vec4(glm::vec3(colour), system->startColor.a);
}

void DirectionalAttackParticles::PlayParticles(engine::Transform& user, engine::Transform& target) {
  Face(transform(), user.position(), target.position());
  PlayAt(user.position());
}

void ProjectileAttackParticles::PlayParticles(engine::Transform& user, engine::Transform& target) {
  // A flight still under way would go on setting the position each frame against the new one.
  StopAllRoutines();
  Face(transform(), user.position(), target.position());
  PlayAt(user.position());
  StartRoutine(Fly(user.position(), target.position()));
}

engine::Routine ProjectileAttackParticles::Fly(glm::vec3 from, glm::vec3 to) {
  // With a travelTime of 0.4, 0.1 seconds elapsed puts the effect a quarter of the way. A
  // travelTime of 0 skips the loop, and with it the division.
  for (float elapsed = 0.0f; elapsed < travelTime; elapsed += engine::Time::deltaTime()) {
    transform().SetPosition(from + (to - from) * std::min(1.0f, elapsed / travelTime));
    co_await engine::NextFrame{};
  }
  // The loop ends without having drawn the full distance, so the last step is made here.
  transform().SetPosition(to);
  if (particles) particles->Stop();
}

void RaycastAttackParticles::PlayParticles(engine::Transform& user, engine::Transform& target) {
  const glm::vec3 aim = target.position() + glm::vec3(engine::Random::Range(-variance, variance),
                                                      engine::Random::Range(-variance, variance), 0.0f);
  const glm::vec3 towards = aim - user.position();
  // Normalising a zero vector would give no usable direction.
  if (glm::length(towards) <= 0.0f) return;
  engine::RaycastHit hit;
  engine::Ray ray{user.position(), glm::normalize(towards)};
  // The ray reaches twice as far as the aim point, so a surface somewhat behind it still counts.
  // On a miss nothing plays.
  if (!engine::Physics::Raycast(ray, glm::length(towards) * 2.0f, hit)) return;
  PlayAt(hit.point);
}

void ChargeResultParticles::PlayParticles(engine::Transform& user, engine::Transform& target) {
  StopAllRoutines();
  if (chargeParticles) {
    chargeParticles->transform().SetPosition(user.position());
    chargeParticles->Clear();
    chargeParticles->Play();
  }
  // The position is read now, so the burst lands where the target stood when the charge began.
  StartRoutine(ChargeThenBurst(target.position()));
}

engine::Routine ChargeResultParticles::ChargeThenBurst(glm::vec3 at) {
  co_await engine::WaitSeconds(resultDelay);
  PlayAt(at);
}

}  // namespace brimvale
