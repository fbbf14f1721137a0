/*
 * Copies the player's progress out of the live managers into a plain value that tests can compare
 * and print. OfRunningGame asks each manager in turn and leaves the defaults where one is absent,
 * so it also works in a scene without them. The result holds copies and does not change as the
 * game plays on.
 */
#include "e2e/game_snapshot.h"

#include <algorithm>

#include "economy/resource_manager.h"
#include "core/stat_tracking.h"
#include "economy/upgrade_manager.h"
#include "field/creature_behaviour.h"
#include "field/node.h"
#include "field/node_manager.h"
#include "field/tutorial_manager.h"

namespace testing_support {

using namespace brimvale;

GameSnapshot GameSnapshot::OfRunningGame() {
  GameSnapshot snapshot;
  if (auto* resources = ResourceManager::Instance()) {
    snapshot.gold = resources->GetAmount(Resource::Gold);
    snapshot.gems = resources->GetAmount(Resource::Gems);
  }
  if (auto* upgrades = UpgradeManager::Instance()) snapshot.unlockedElements = upgrades->GetUnlockedElements();
  if (auto* stats = StatTracking::Instance()) snapshot.stats = stats->StatDictionary;
  if (auto* nodes = NodeManager::Instance()) {
    for (const auto& node : nodes->Nodes) {
      // Empty slots in the node list are skipped, and a node without a creature adds no entry, so
      // field lists occupied nodes only.
      if (!node) continue;
      if (const CreatureBehaviour* creature = node->GetCurrentCreature())
        snapshot.field.push_back({nodes->GetNodeID(*node), creature->CreatureID, creature->CreatureElement});
    }
  }
  if (auto* tutorial = TutorialManager::instance()) snapshot.tutorialStepsCompleted = tutorial->CompletedStepIndices();
  return snapshot;
}

int GameSnapshot::HighestCreatureId() const {
  // An empty field gives 0.
  int highest = 0;
  for (const auto& creature : field) highest = std::max(highest, creature.creatureId);
  return highest;
}

// GoogleTest finds this function by its argument's namespace and uses it when a comparison fails,
// so it must stay beside GameSnapshot. Elements are printed as numbers: creature 3 on node 2 with
// element value 1 appears as "2:3/1".
void PrintTo(const GameSnapshot& snapshot, std::ostream* out) {
  *out << "{gold " << snapshot.gold << ", gems " << snapshot.gems << ", unlocked [";
  for (auto element : snapshot.unlockedElements) *out << static_cast<int>(element) << ' ';
  *out << "], stats {";
  for (const auto& [name, value] : snapshot.stats) *out << name << '=' << value << ' ';
  *out << "}, field [";
  for (const auto& creature : snapshot.field)
    *out << creature.node << ':' << creature.creatureId << '/' << static_cast<int>(creature.element) << ' ';
  *out << "], tutorial [";
  for (int step : snapshot.tutorialStepsCompleted) *out << step << ' ';
  *out << "]}";
}

}  // namespace testing_support
