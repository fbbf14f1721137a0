/*
 * Builds the objects that make a throw visible, and the two small components that animate them.
 * PoolEntries pairs each pool id with its builder, and BuildFireball passes the explosion and
 * fizzle ids on to MinigameProjectile, which asks the pool for them on impact. The bursts do not
 * play on enable, so whoever takes one from the pool must start its particle systems, while the
 * sprite beside them restarts itself through OnEnable. AddBurst and AddStream set shared defaults
 * that the builders then override, so those overrides have to come after the helper call.
 */
#include "minigame/minigame_effects.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"
#include "minigame/minigame_projectile.h"
#include "minigame/projectile_shooter.h"
#include "ui/effects/repool_particles.h"

namespace brimvale {

namespace {

constexpr float kFireballSize = 0.62f;
// The collider is 0.4 across against a 0.62 picture, so the picture's edge can overlap something
// before it counts as touched.
constexpr float kFireballRadius = 0.2f;

// A picture that swells and fades each time its object is shown.
class SwellAndFade : public engine::Component {
 public:
  // In seconds. Apply divides by it, so it must stay above zero.
  float length = 0.35f;
  float fromScale = 0.3f;
  float toScale = 1.6f;

  // Applying at once matters for pooled objects: otherwise the sprite would keep the full size and
  // zero alpha of its last showing until the next update.
  void OnEnable() override { t_ = 0.0f; Apply(); }
  void OnUpdate() override {
    t_ += engine::Time::deltaTime();
    Apply();
  }

 private:
  void Apply() {
    // With the defaults, 0.175 s gives f = 0.5, so scale 0.95 and alpha 0.5. Past the length f
    // stays at 1, which leaves the sprite fully transparent until it is enabled again.
    const float f = std::min(1.0f, t_ / length);
    transform().localScale = glm::vec3(fromScale + (toScale - fromScale) * f);
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) sprite->color.a = 1.0f - f;
  }
  float t_ = 0.0f;
};

// The fireball faces where it flies.
class FaceVelocity : public engine::Component {
 public:
  void OnUpdate() override {
    // The body sits on the fireball's root, while this component sits on the Ball child.
    const auto* body = gameObject().GetComponentInParent<engine::Rigidbody>();
    // A body almost at rest has no usable direction, so the last rotation is kept.
    if (!body || glm::length(glm::vec2(body->velocity)) < 1e-3f) return;
    // Velocity (1, 1) turns the picture 45 degrees about z; flight along +x leaves it unturned.
    // Movement in depth is ignored.
    transform().localRotation =
        glm::angleAxis(std::atan2(body->velocity.y, body->velocity.x), glm::vec3(0.0f, 0.0f, 1.0f));
  }
};

engine::SpriteRenderer& AddSprite(engine::GameObject* parent, const char* name, const char* sprite, float size,
                                  int order) {
  engine::GameObject* object = engine::CreateGameObject(name, parent);
  auto& renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer.sprite = sprite;
  renderer.size = glm::vec2(size);
  renderer.sortingOrder = order;
  return renderer;
}

// The whole burst comes at time 0, and the particle limit equals its count, so raising the count
// raises both.
engine::ParticleSystem& AddBurst(engine::GameObject* object, int count, glm::vec2 speed, glm::vec4 colour) {
  auto& system = object->AddComponent<engine::ParticleSystem>();
  system.playOnEnable = false;
  system.duration = 0.5f;
  system.bursts = {{0.0f, count}};
  system.startSpeed = speed;
  system.startColor = colour;
  system.shape = engine::EmissionShape::Circle;
  system.shapeRadius = 0.12f;
  system.maxParticles = static_cast<std::size_t>(count);
  return system;
}

// A steady flow of soft dots around the object while it plays.
engine::ParticleSystem& AddStream(engine::GameObject* object, float rate, glm::vec4 colour, std::size_t most) {
  auto& system = object->AddComponent<engine::ParticleSystem>();
  system.playOnEnable = false;
  system.loop = true;
  // Without bursts, the rate alone decides how many particles appear.
  system.bursts.clear();
  system.rateOverTime = rate;
  system.startColor = colour;
  system.shape = engine::EmissionShape::Circle;
  system.maxParticles = most;
  return system;
}

}  // namespace

// These ids must match the ones requested from the pool, or the lookup finds no entry for them.
std::vector<vorn::general::PoolableObject> MinigameEffects::PoolEntries() {
  return {{ProjectileShooter::kProjectilePoolId, BuildFireball, 4},
          {kExplosion, BuildExplosion, 3},
          {kFizzle, BuildFizzle, 3}};
}

engine::GameObject* MinigameEffects::BuildFireball(engine::GameObject* parent) {
  engine::GameObject* object = engine::CreateGameObject(ProjectileShooter::kProjectilePoolId, parent, false);
  object->AddComponent<engine::Rigidbody>();
  object->AddComponent<engine::CircleCollider>().radius = kFireballRadius;
  auto& projectile = object->AddComponent<MinigameProjectile>();
  projectile.explosionID = kExplosion;
  projectile.fizzleID = kFizzle;

  // The glow is 0.62 * 2.2 = 1.364 across and sorted one below the ball, so it forms a halo behind
  // it.
  auto& glow = AddSprite(object, "Glow", "art/effects/particle.svg", kFireballSize * 2.2f, kSortingOrder - 1);
  glow.color = {1.0f, 0.62f, 0.2f, 0.75f};
  // FaceVelocity goes on the Ball child, so only the picture turns and the glow, trail and
  // collider keep their orientation.
  AddSprite(object, "Ball", "art/minigame/fireball.svg", kFireballSize, kSortingOrder)
      .gameObject()
      .AddComponent<FaceVelocity>();

  // At 70 particles a second living at most 0.45 s, about 32 are alive at once, which stays under
  // the limit of 48.
  auto& trail = AddStream(engine::CreateGameObject("Trail", object), 70.0f, {1.0f, 0.7f, 0.25f, 0.85f}, 48);
  // Reverses the setting made in AddStream, since the trail should run for the whole flight.
  trail.playOnEnable = true;
  trail.startLifetime = {0.25f, 0.45f};
  trail.startSpeed = {0.05f, 0.35f};
  trail.startSize = {0.22f, 0.4f};
  trail.shapeRadius = 0.08f;
  trail.sizeOverLifetime = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.15f);
  return object;
}

engine::ParticleSystem& MinigameEffects::BuildCharge(engine::GameObject* parent) {
  engine::GameObject* object = engine::CreateGameObject("Charge", parent, false);
  auto& charge = AddStream(object, 28.0f, {1.0f, 0.75f, 0.3f, 0.9f}, 40);
  charge.startLifetime = {0.3f, 0.6f};
  charge.startSpeed = {0.2f, 0.6f};
  charge.startSize = {0.14f, 0.3f};
  charge.shapeRadius = 0.14f;
  // Activated only once the stream is configured. It still emits nothing until the caller plays
  // the returned system.
  object->SetActive(true);
  return charge;
}

engine::GameObject* MinigameEffects::BuildExplosion(engine::GameObject* parent) {
  engine::GameObject* object = engine::CreateGameObject(kExplosion, parent, false);
  auto& sparks = AddBurst(object, 26, {1.8f, 4.2f}, {1.0f, 0.78f, 0.3f, 1.0f});
  sparks.startSize = {0.12f, 0.3f};
  sparks.startLifetime = {0.35f, 0.7f};
  sparks.gravity = {0.0f, -6.0f, 0.0f};
  object->AddComponent<RepoolParticles>();
  // The flash keeps SwellAndFade's defaults and is gone after 0.35 s, while sparks can live up to
  // 0.7 s.
  auto& flash = AddSprite(object, "Flash", "art/minigame/explosion.svg", 1.3f, kSortingOrder + 2);
  flash.gameObject().AddComponent<SwellAndFade>();
  return object;
}

engine::GameObject* MinigameEffects::BuildFizzle(engine::GameObject* parent) {
  engine::GameObject* object = engine::CreateGameObject(kFizzle, parent, false);
  auto& smoke = AddBurst(object, 10, {0.3f, 0.9f}, {0.55f, 0.52f, 0.6f, 0.8f});
  smoke.startSize = {0.25f, 0.5f};
  smoke.startLifetime = {0.5f, 0.9f};
  // Positive y makes the smoke rise, where the explosion's sparks fall.
  smoke.gravity = {0.0f, 1.2f, 0.0f};
  // Replaces the circle set by AddBurst.
  smoke.shape = engine::EmissionShape::Cone;
  smoke.shapeAngle = 50.0f;
  object->AddComponent<RepoolParticles>();
  auto& puff = AddSprite(object, "Puff", "art/minigame/smoke.svg", 0.7f, kSortingOrder + 1);
  auto& swell = puff.gameObject().AddComponent<SwellAndFade>();
  swell.length = 0.6f;
  swell.fromScale = 0.5f;
  swell.toScale = 1.3f;
  return object;
}

}  // namespace brimvale
