/*
 * Runs one throw from the moment the fireball is enabled until it goes back to the pool. OnEnable
 * rearms the countdown and done_, then the first contact or the end of the countdown finishes the
 * flight. A contact plays its effect and sound before the return; a timeout plays neither.
 */
#include "minigame/minigame_projectile.h"

#include "core/object_pool.h"
#include "ui/audio/sound_cue.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/time.h"
#include "minigame/minigame_target.h"

namespace brimvale {

void MinigameProjectile::OnEnable() {
  time = lifetime;
  done_ = false;
  if (auto* trail = gameObject().GetComponentInChildren<engine::ParticleSystem>()) {
    trail->Clear();
    trail->Play();
  }
}

// Nothing should fly for ever: one that never lands goes back quietly.
void MinigameProjectile::OnUpdate() {
  time -= engine::Time::deltaTime();
  if (time <= 0.0f) ReturnToPool();
}

void MinigameProjectile::Collide(engine::Collider& other) {
  // Trigger and collision events both lead here, so further contacts of the same flight must be
  // ignored.
  if (done_) return;
  done_ = true;
  const glm::vec3 at = transform().position();
  // A tagged object without a MinigameTarget component counts as a miss.
  MinigameTarget* target = other.CompareTag(MinigameTarget::kTag) ? other.gameObject().GetComponent<MinigameTarget>()
                                                                   : nullptr;
  if (target) {
    target->Hit();
    PlayEffect(explosionID);
    SoundCue::Play(kHitSound, at, 1.0f);
  } else {
    PlayEffect(fizzleID);
    SoundCue::Play(kMissSound, at, 0.8f);
  }
  ReturnToPool();
}

void MinigameProjectile::PlayEffect(const std::string& poolId) {
  auto* pool = vorn::general::ObjectPool::Instance();
  engine::GameObject* effect = pool ? pool->GetFromPool(poolId) : nullptr;
  if (!effect) return;
  // Moved before playing, so the particles start at the point of impact.
  effect->transform().SetPosition(transform().position());
  for (auto* system : effect->GetComponentsInChildren<engine::ParticleSystem>()) system->Play();
}

void MinigameProjectile::ReturnToPool() {
  // Also set on a timeout, so a late contact does nothing.
  done_ = true;
  if (auto* pool = vorn::general::ObjectPool::Instance()) pool->ReturnToPool(&gameObject());
  else engine::Destroy(&gameObject());
}

}  // namespace brimvale
