#include "core/tutorial_banner_scope.h"

#include <algorithm>

#include "core/tutorial_link.h"
#include "engine/game_object.h"

namespace brimvale {

const std::vector<std::string>& ArenaTutorialSteps() {
  static const std::vector<std::string> steps{"BattleStart", "SpecialAttack", "BattleComplete"};
  return steps;
}

bool TutorialBannerScope::CurrentStepBelongsHere() const {
  const auto& arena = ArenaTutorialSteps();
  const bool arenaStep =
      std::any_of(arena.begin(), arena.end(), [](const std::string& id) { return TutorialLink::IsCurrentStep(id); });
  return steps == Steps::ArenaOnly ? arenaStep : !arenaStep;
}

void TutorialBannerScope::OnLateUpdate() {
  if (banner && banner->activeSelf() && !CurrentStepBelongsHere()) banner->SetActive(false);
}

}  // namespace brimvale
