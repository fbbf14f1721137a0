/*
 * Each scored point restarts a timer that OnUpdate runs from 0 to 1 while the scale eases back to
 * 1.
 */
#include "minigame/screens/score_pop.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/time.h"
#include "minigame/target_practice_manager.h"

namespace brimvale {

void ScorePop::OnStart() {
  if (auto* manager = TargetPracticeManager::Instance())
    scored_ = manager->onPointScored.Connect([this](int) { t_ = 0.0f; });
}

void ScorePop::OnUpdate() {
  if (t_ >= 1.0f) return;
  t_ = std::min(1.0f, t_ + engine::Time::deltaTime() / settleTime);
  const float ease = 1.0f - t_;
  // Halfway, ease is 0.5, so the default scale is 1 + 0.45 * 0.25 = 1.1125.
  transform().localScale = glm::vec3(1.0f + (popScale - 1.0f) * ease * ease);
}

}  // namespace brimvale
