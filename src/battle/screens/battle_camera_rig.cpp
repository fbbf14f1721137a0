#include "battle/screens/battle_camera_rig.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_creature_behaviour.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace brimvale {

void BattleCameraRig::OnStart() {
  home_ = transform().localPosition;
  focus_ = home_;
}

void BattleCameraRig::Shake(float strength, float seconds) {
  shakeStrength_ = strength;
  shakeLeft_ = seconds;
}

void BattleCameraRig::OnUpdate() {
  auto* camera = gameObject().GetComponent<engine::Camera>();
  if (!camera) return;
  const float dt = engine::Time::deltaTime();
  glm::vec3 target = home_;
  float size = wideSize;
  for (const auto& creature : creatures)
    if (creature && creature->creatureCamera && creature->creatureCamera->activeSelf()) {
      // Halfway towards the creature, so both stay in the picture.
      const glm::vec3 at = creature->transform().position();
      target = {home_.x + at.x * 0.5f, home_.y + at.y * 0.5f, home_.z};
      size = closeSize;
    }
  const float k = 1.0f - std::exp(-followRate * dt);
  focus_ += (target - focus_) * k;
  // The zoom changes at once: every picture is drawn at a size of its own, and a gliding
  // zoom would draw them all again each frame.
  camera->orthographicSize = size;
  glm::vec3 offset{0.0f};
  if (shakeLeft_ > 0.0f) {
    shakeLeft_ -= dt;
    const float s = shakeStrength_ * std::max(0.0f, shakeLeft_);
    offset = {engine::Random::Range(-s, s), engine::Random::Range(-s, s), 0.0f};
  }
  transform().localPosition = focus_ + offset;
}

}  // namespace brimvale
