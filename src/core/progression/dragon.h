#pragma once

#include "core/shared_types.h"
#include "engine/animation/animator.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace brimvale {

// On every creature model: shows the effects of the creature's power level.
class Dragon : public engine::Component {
 public:
  static constexpr const char* kParticleHolderName = "PowerLevelParticleHolder";

  // Where the background effect goes; a child of that name is found or made when unset.
  engine::Ref<engine::GameObject> PowerLevelParticleHolder;
  // The model's animator; found on the model or below it when the template leaves it unset.
  engine::Ref<engine::Animator> anim;

  void OnCreate() override;

  // Puts the power level's background effect under the holder and, when asked, its
  // foreground effect under the model. Empty or unregistered effects are left out.
  void SetUpPowerLevelParticles(int id, ElementType type, bool foregroundParticles);

  engine::GameObject& ParticleHolder();
};

}  // namespace brimvale
