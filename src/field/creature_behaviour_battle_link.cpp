/*
 * Keeps the shared callbacks for a battle drop in static storage and clears all three together, so
 * a reset leaves no handler bound to objects from before it.
 */
#include "field/creature_behaviour_battle_link.h"

#include "engine/run_on_load.h"

namespace brimvale {

std::function<bool()> CreatureBehaviourBattleLink::hasEnergyForBattle;
std::function<engine::GameObject*(int, ElementType)> CreatureBehaviourBattleLink::startBattle;
engine::Event<> CreatureBehaviourBattleLink::OnInsufficientEnergy;

void CreatureBehaviourBattleLink::ResetStatics() {
  hasEnergyForBattle = nullptr;
  startBattle = nullptr;
  OnInsufficientEnergy.DisconnectAll();
}

}  // namespace brimvale

ENGINE_STATIC_RESET("CreatureBehaviourBattleLink", brimvale::CreatureBehaviourBattleLink::ResetStatics)
