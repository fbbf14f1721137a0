/*
 * Folds the settings of the canvas groups at and above an object into one alpha or flag, walking
 * up the parents anew for each query. Without an enabled group on the way, the result is fully
 * opaque, interactable and blocking.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/game_object.h"

namespace engine::ui {

namespace {
// Visits the enabled groups from the object upwards, stopping after one that ignores its parents.
template <class Visit>
void ForEachGroupUpwards(const GameObject& object, Visit visit) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    bool stop = false;
    for (auto* group : o->GetComponents<CanvasGroup>()) {
      // A disabled group neither contributes nor ends the walk, even if it ignores its parents.
      if (!group->enabled()) continue;
      visit(*group);
      // Only noted here, so the remaining groups on the same object still count before the walk
      // ends.
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float a = 1.0f;
  // Clamped per group, so one above 1 cannot make up for a faint one: 2 and 0.5 give 0.5.
  ForEachGroupUpwards(object, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  ForEachGroupUpwards(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
  return allowed;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
  bool blocks = true;
  ForEachGroupUpwards(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
  return blocks;
}

}  // namespace engine::ui
