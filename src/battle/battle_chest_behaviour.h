#pragma once

#include <optional>

#include "battle/battle_creature_behaviour.h"

namespace engine {
class ParticleSystem;
}

namespace brimvale {

// The gold rush's treasure chest: it never charges, never faints, and pays gold for every hit.
class BattleChestBehaviour : public BattleCreatureBehaviour {
 public:
  static constexpr const char* kGoldPopoffPool = "GoldPopoffText";

  double GoldPerSec = 0.0;
  int GoldMultiplier = 10;
  engine::Ref<engine::ParticleSystem> GoldPopoffEffect;

  double TotalCollected() const { return totalCollected; }

  void OnUpdate() override {}
  void Damage(float amount, std::optional<ElementType> type) override;

 private:
  double totalCollected = 0.0;
};

}  // namespace brimvale
