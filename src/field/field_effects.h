#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "core/object_pool.h"
#include "core/shared_types.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace brimvale {

// The field's effects: the pooled merge and sale bursts, and the power-level effects that
// creature models of power 1 and 2 wear ("Effects/PowerAura1" behind, "Effects/PowerSparkles1"
// in front, and the grander "...2" pair with a crown).
class FieldEffects {
 public:
  static constexpr const char* kMergeParticles = "MergeParticles";
  static constexpr const char* kSellParticles = "SellParticles";
  static constexpr const char* kPowerAura1 = "Effects/PowerAura1";
  static constexpr const char* kPowerAura2 = "Effects/PowerAura2";
  static constexpr const char* kPowerSparkles1 = "Effects/PowerSparkles1";
  static constexpr const char* kPowerSparkles2 = "Effects/PowerSparkles2";
  // Drawn around a creature model's own order.
  static constexpr int kBehindOrder = 5;
  static constexpr int kInFrontOrder = 15;

  // The field scene's pool entries for the two bursts.
  static std::vector<vorn::general::PoolableObject> PoolEntries();
  static engine::GameObject* BuildMergeParticles(engine::GameObject* parent);
  static engine::GameObject* BuildSellParticles(engine::GameObject* parent);
  static void RegisterPowerLevelTemplates();

  // Takes a burst from the scene's pool, puts it at `position`, gives it the element's colour
  // and plays it; it goes back to the pool when it stops. None when the scene has no pool.
  static engine::ParticleSystem* PlayAt(const std::string& poolId, glm::vec3 position, ElementType element);

  // A slow, steady sparkle around an object (highlights, grand creatures).
  static void MakeTwinkles(engine::ParticleSystem& system, float rate, float radius, glm::vec4 colour,
                           std::size_t maxParticles);

  // The element's colour from the progression (white before it is loaded).
  static glm::vec4 ElementColour(ElementType element);
  static std::string CssColour(glm::vec4 colour);
};

}  // namespace brimvale
