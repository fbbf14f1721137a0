#pragma once

#include <functional>

#include "core/shared_types.h"
#include "engine/event.h"

namespace engine {
class GameObject;
}

namespace brimvale {

// How a creature dropped on the battle zone reaches the battle side without depending on it.
// The battle energy manager answers hasEnergyForBattle and opens its insufficient-energy
// window on OnInsufficientEnergy; the battle planner answers startBattle with the player
// position the creature flies to (none: the battle did not start).
class CreatureBehaviourBattleLink {
 public:
  static std::function<bool()> hasEnergyForBattle;
  static std::function<engine::GameObject*(int creatureId, ElementType element)> startBattle;
  static engine::Event<> OnInsufficientEnergy;

  static void ResetStatics();
};

}  // namespace brimvale
