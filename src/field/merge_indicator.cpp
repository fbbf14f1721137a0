/*
 * Slides an icon back and forth between two creatures that can merge. While both targets exist, an
 * update reads their positions afresh and places the icon between them by the curve. Once either
 * is gone, that update hides the icon and searches again, so a new pair shows on a later update.
 */
#include "field/merge_indicator.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"
#include "field/creature_behaviour.h"
#include "field/node_manager.h"

namespace brimvale {

void MergeIndicator::OnEnable() { Search(); }

void MergeIndicator::Search() {
  first.reset();
  second.reset();
  if (auto* nodes = NodeManager::Instance()) {
    const auto pair = nodes->FindCreaturePair(true);
    first = pair[0];
    second = pair[1];
  }
}

bool MergeIndicator::Ends(glm::vec3& from, glm::vec3& to) const {
  if (!first || !second) return false;
  from = first->transform().position();
  to = second->transform().position();
  return true;
}

float MergeIndicator::CurveValue() const {
  float t = static_cast<float>(engine::Time::time());
  // With a duration of 1.2, time 3.0 wraps to 0.6; a zero duration must not reach fmod.
  if (loopCurve && curve.duration() > 0.0f) t = std::fmod(t, curve.duration());
  return std::clamp(curve.Evaluate(t), 0.0f, 1.0f);
}

void MergeIndicator::OnUpdate() {
  glm::vec3 from, to;
  if (Ends(from, to)) {
    if (icon) {
      icon->SetActive(true);
      icon->transform().SetPosition(from + (to - from) * CurveValue());
    }
    return;
  }
  Search();
  if (icon) icon->SetActive(false);
}

}  // namespace brimvale
