#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/pointer_events.h"

namespace engine {
class Animator;
class AudioSource;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace brimvale {

// The fireball thrower. A drag anywhere on its area aims: the dotted preview follows the
// pointer, and lifting the pointer throws a pooled fireball when a shot is ready.
class ProjectileShooter : public engine::Component,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
 public:
  static constexpr const char* kProjectilePoolId = "Fireball";
  static constexpr const char* kShootSound = "Fireball";

  // Start and end colour of the preview's dots.
  struct LineColours {
    glm::vec4 start{1.0f};
    glm::vec4 end{1.0f};
  };

  engine::Ref<engine::GameObject> projectileSpawnTransform;
  // Its children are the preview's dots (sprites), placed and coloured here.
  engine::Ref<engine::GameObject> previewTrajectory;
  int linePointCount = 14;
  float launchVelocity = 13.0f;
  engine::Ref<engine::ParticleSystem> chargeParticles;
  LineColours readyLineColours{{1.0f, 0.95f, 0.55f, 1.0f}, {1.0f, 0.5f, 0.2f, 0.45f}};
  LineColours notReadyLineColours{{0.75f, 0.75f, 0.8f, 0.8f}, {0.55f, 0.55f, 0.6f, 0.3f}};
  engine::Ref<engine::AudioSource> shootAudioSource;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> dragIndicator;
  float planeDistance = 2.5f;
  float shotDelay = 0.5f;
  double lastShotTime = -1e9;

  // A fireball has left; the argument is its launch velocity.
  engine::Event<glm::vec3> onShot;

  bool ShotReady() const;
  glm::vec3 SpawnPoint() const;
  const std::vector<glm::vec3>& PreviewPoints() const { return points_; }
  bool PreviewShown() const;

  void OnStart() override;
  void OnUpdate() override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

 private:
  std::optional<glm::vec3> AimAt(glm::vec2 screenPoint) const;
  void DrawPreview(glm::vec3 direction);
  void ShowPreview(bool shown);
  void ColourPreview(const LineColours& colours);
  void Shoot(glm::vec3 aimPoint);

  std::vector<glm::vec3> points_;
  std::vector<engine::Ref<engine::SpriteRenderer>> dots_;  // children of previewTrajectory
  std::optional<bool> colouredReady_;
};

}  // namespace brimvale
