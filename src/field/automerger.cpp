/*
 * Picks a pair of creatures at intervals, flies the first to the second's node and merges them.
 * OnUpdate starts the Flight routine, which sets BlockManualMerge on both, and a pair with either
 * one marked is not started.
 */
#include "field/automerger.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/time.h"
#include "field/creature_behaviour.h"
#include "field/node.h"
#include "field/node_manager.h"

namespace brimvale {

namespace {
void SetGrabbable(CreatureBehaviour& creature, bool grabbable) {
  for (auto* area : creature.gameObject().GetComponents<engine::Collider>()) area->SetEnabled(grabbable);
  creature.BlockManualMerge = !grabbable;
}
}  // namespace

void Automerger::OnUpdate() {
  if (timer > delay && running) {
    if (auto* nodes = NodeManager::Instance()) {
      const auto pair = nodes->FindCreaturePair(false);
      // A creature already in flight is not sent on a second one.
      if (pair[0] && pair[1] && !pair[0]->BlockManualMerge && !pair[1]->BlockManualMerge)
        StartRoutine(Flight(pair[0], pair[1]));
    }
    // Reset even when no pair was found, so the next search waits out the delay again. The timer
    // also runs while the boost is off, so a late start can search at once.
    timer = 0.0f;
  }
  timer += engine::Time::deltaTime();
}

engine::Routine Automerger::Flight(engine::Ref<CreatureBehaviour> first, engine::Ref<CreatureBehaviour> second) {
  ++flights_;
  SetGrabbable(*first, false);
  SetGrabbable(*second, false);
  const float duration = moveCurve.duration();
  float t = 0.0f;
  // Either creature may vanish between frames, so both references are tested before each step.
  while (t < duration && first && second) {
    const Node* target = second->GetNode();
    if (target) {
      const glm::vec3 position = first->transform().position();
      const float k = std::clamp(moveCurve.Evaluate(t), 0.0f, 1.0f);
      // k is a share of the distance still left, not of the whole path: two frames at 0.5 cover 75
      // percent. The node is looked up each frame, so a moved target is followed.
      first->transform().SetPosition(position + (target->transform().position() - position) * k);
    }
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  --flights_;
  if (first && second) {
    first->MergeCreature(*second);
    co_return;
  }
  // Abandoned: the one left behind goes back to being an ordinary creature.
  for (auto* survivor : {first.get(), second.get()})
    if (survivor) {
      SetGrabbable(*survivor, true);
      survivor->ReturnToNode();
    }
}

}  // namespace brimvale
