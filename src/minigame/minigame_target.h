#pragma once

#include <glm/glm.hpp>

#include <limits>
#include <memory>

#include "engine/animation/animation_curve.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace engine {
class Collider;
}

namespace brimvale {

// A target board of the minigame. It stands up from its spawn time on while the game runs,
// shrinks away when hit, and stands again `respawnDelay` seconds later. Its collider is off
// whenever it is not fully standing, so one board scores at most once per standing.
class MinigameTarget : public engine::Component {
 public:
  static constexpr const char* kTag = "Target";
  static constexpr const char* kHitSound = "TargetHit";
  static constexpr float kHitVolume = 0.35f;
  static constexpr const char* kStatistic = "TargetsSmashed";

  engine::Event<> OnHit;
  float respawnDelay = 1.5f;
  // Scale over the appear animation; its last key's time is how long appearing and vanishing take.
  engine::AnimationCurve spawnCurve{{0.0f, 0.0f, 0.0f, 4.5f}, {0.28f, 1.12f, 0.0f, 0.0f}, {0.4f, 1.0f, 0.0f, 0.0f}};
  glm::vec3 maxScale{1.0f};
  engine::Ref<engine::Collider> coll;

  // Stands at `spawnTime` (game time) at the earliest.
  void Setup(double spawnTime);
  void Hit();

  bool disabled() const { return disabled_; }
  // Standing and hittable: the appear animation has finished.
  bool Standing() const;

  void OnCreate() override;
  void OnUpdate() override;

 private:
  engine::Routine Appear();
  engine::Routine Vanish();
  void SetColliderOn(bool on);

  double lastHitTime_ = 0.0;
  // Not set up: never stands, so only the starting target is up before the game starts.
  double initialSpawnTime_ = std::numeric_limits<double>::infinity();
  bool disabled_ = true;
  bool vanished_ = true;  // scale 0, or on its way there
  std::shared_ptr<engine::RoutineState> animation_;
};

}  // namespace brimvale
