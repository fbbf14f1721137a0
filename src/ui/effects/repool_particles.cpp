/*
 * Listens for the particle system's stopped event while enabled, and hides the object instead when
 * no pool exists.
 */
#include "ui/effects/repool_particles.h"

#include "core/object_pool.h"
#include "engine/game_object.h"
#include "engine/particles/particle_system.h"

namespace brimvale {

void RepoolParticles::OnEnable() {
  auto* particles = gameObject().GetComponent<engine::ParticleSystem>();
  if (!particles) return;
  stopped_ = particles->stopped.Connect([this] {
    if (auto* pool = vorn::general::ObjectPool::Instance())
      pool->ReturnToPool(&gameObject());
    else
      gameObject().SetActive(false);
  });
}

// Dropped here because OnEnable connects anew each time the object is reused.
void RepoolParticles::OnDisable() { stopped_.Disconnect(); }

}  // namespace brimvale
