#pragma once

#include <vector>

#include "core/object_pool.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace brimvale {

// The look of a throw: the glowing fireball with its trail, the burst of a hit and the puff
// of smoke of a miss, as pool entries of the minigame scene.
class MinigameEffects {
 public:
  static constexpr const char* kExplosion = "FireballExplosion";
  static constexpr const char* kFizzle = "FireballFizzle";
  static constexpr int kSortingOrder = 40;

  static std::vector<vorn::general::PoolableObject> PoolEntries();
  static engine::GameObject* BuildFireball(engine::GameObject* parent);
  static engine::GameObject* BuildExplosion(engine::GameObject* parent);
  static engine::GameObject* BuildFizzle(engine::GameObject* parent);
  // The glow that gathers at the launcher while a throw is ready; not playing yet.
  static engine::ParticleSystem& BuildCharge(engine::GameObject* parent);
};

}  // namespace brimvale
