/*
 * Turns a drag into an aimed shot. Each drag event converts the pointer position to an aim point
 * and lays the preview dots along the resulting path; the end of the drag launches a pooled
 * projectile if the delay since the last shot has passed. OnUpdate watches that same readiness to
 * recolour the dots and switch the charge particles. OnStart must have collected the dots before
 * the preview can be drawn or coloured.
 */
#include "minigame/projectile_shooter.h"

#include "core/object_pool.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"
#include "minigame/launch_trajectory.h"
#include "ui/audio/audio_manager.h"

namespace brimvale {

// The initial lastShotTime lies far in the past, so the first shot needs no wait.
bool ProjectileShooter::ShotReady() const { return engine::Time::time() > lastShotTime + shotDelay; }

glm::vec3 ProjectileShooter::SpawnPoint() const {
  return projectileSpawnTransform ? projectileSpawnTransform->transform().position() : transform().position();
}

bool ProjectileShooter::PreviewShown() const { return previewTrajectory && previewTrajectory->activeSelf(); }

void ProjectileShooter::OnStart() {
  dots_.clear();
  if (previewTrajectory)
    for (const auto& child : previewTrajectory->children())
      if (auto* dot = child->GetComponent<engine::SpriteRenderer>()) dots_.emplace_back(dot);
  ShowPreview(false);
}

void ProjectileShooter::OnUpdate() {
  const bool ready = ShotReady();
  // colouredReady_ starts empty, which differs from both true and false, so the first update
  // colours the dots; after that only a change of readiness does.
  if (colouredReady_ != ready) ColourPreview(ready ? readyLineColours : notReadyLineColours);
  colouredReady_ = ready;
  if (chargeParticles) {
    // The emitting checks keep Play and Stop from being called again every frame.
    if (ready && !chargeParticles->isEmitting()) chargeParticles->Play();
    else if (!ready && chargeParticles->isEmitting()) chargeParticles->Stop();
  }
}

std::optional<glm::vec3> ProjectileShooter::AimAt(glm::vec2 screenPoint) const {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return std::nullopt;
  return LaunchTrajectory::AimPoint(*camera, screenPoint, SpawnPoint(), planeDistance);
}

void ProjectileShooter::OnBeginDrag(engine::PointerEventData& data) {
  ShowPreview(true);
  if (dragIndicator) dragIndicator->SetActive(false);
  // Draws at once, so the preview does not show the previous drag's path until the pointer moves.
  OnDrag(data);
}

void ProjectileShooter::OnDrag(engine::PointerEventData& data) {
  if (const auto aim = AimAt(data.position)) DrawPreview(LaunchTrajectory::Direction(SpawnPoint(), *aim));
}

void ProjectileShooter::OnEndDrag(engine::PointerEventData& data) {
  if (ShotReady()) {
    if (const auto aim = AimAt(data.position)) Shoot(*aim);
    if (auto* audio = vorn::ui::AudioManager::Instance()) {
      if (shootAudioSource) audio->Play(kShootSound, *shootAudioSource);
      else audio->Play(kShootSound, SpawnPoint());
    }
    if (anim) anim->SetTrigger("Attack");
    lastShotTime = engine::Time::time();
    if (chargeParticles) chargeParticles->Stop();
  }
  // The preview goes away even when the shot was not ready and nothing was thrown.
  ShowPreview(false);
}

void ProjectileShooter::Shoot(glm::vec3 aimPoint) {
  auto* pool = vorn::general::ObjectPool::Instance();
  engine::GameObject* fireball = pool ? pool->GetFromPool(kProjectilePoolId) : nullptr;
  // Without a pool or a pooled object there is no throw, and onShot stays silent.
  if (!fireball) return;
  const glm::vec3 velocity = LaunchTrajectory::LaunchVelocity(SpawnPoint(), aimPoint, launchVelocity);
  fireball->transform().SetPosition(SpawnPoint());
  if (auto* body = fireball->GetComponent<engine::Rigidbody>()) body->velocity = velocity;
  onShot.Invoke(velocity);
}

void ProjectileShooter::DrawPreview(glm::vec3 direction) {
  // Only the strength of gravity is passed on, not its direction.
  const float gravity = glm::length(engine::Physics::gravity());
  LaunchTrajectory::PreviewPoints(SpawnPoint(), direction, launchVelocity, gravity, linePointCount, points_);
  for (std::size_t i = 0; i < dots_.size(); ++i) {
    if (!dots_[i]) continue;
    engine::GameObject& dot = dots_[i]->gameObject();
    // Dots beyond the number of computed points are hidden, and shown again once there are enough
    // points.
    dot.SetActive(i < points_.size());
    if (i < points_.size()) dot.transform().SetPosition(points_[i]);
  }
}

void ProjectileShooter::ShowPreview(bool shown) {
  if (previewTrajectory) previewTrajectory->SetActive(shown);
}

// Dots fade and shrink along the path, from the start colour to the end colour.
void ProjectileShooter::ColourPreview(const LineColours& colours) {
  const std::size_t n = dots_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!dots_[i]) continue;
    // Five dots get f = 0, 0.25, 0.5, 0.75 and 1; a lone dot takes the start colour, which avoids
    // dividing by zero.
    const float f = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    dots_[i]->color = colours.start + (colours.end - colours.start) * f;
  }
}

}  // namespace brimvale
