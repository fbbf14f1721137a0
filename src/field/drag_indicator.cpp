/*
 * Supplies the two ends of the pointer: the search stores the highest-level creature, and the ends
 * are then read from its node and the fixed target.
 */
#include "field/drag_indicator.h"

#include "engine/game_object.h"
#include "field/creature_behaviour.h"
#include "field/node.h"
#include "field/node_manager.h"

namespace brimvale {

void DragIndicator::Search() {
  best.reset();
  if (auto* nodes = NodeManager::Instance()) best = nodes->GetHighestLevelCreature();
}

bool DragIndicator::Ends(glm::vec3& from, glm::vec3& to) const {
  // Without a creature on a node there is nothing to point from; both outputs stay untouched.
  if (!best || !best->GetNode()) return false;
  from = best->GetNode()->transform().position();
  to = targetPosition;
  return true;
}

}  // namespace brimvale
