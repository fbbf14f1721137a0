/*
 * Matches the current tutorial step against three arena step ids and switches off a banner that is
 * in the wrong scene. Each late update with an active banner asks TutorialLink afresh; without a
 * tutorial no step is current, so an ArenaOnly banner is hidden and an AllButArena one is left
 * alone.
 */
#include "core/tutorial_banner_scope.h"

#include <algorithm>
#include <array>

#include "core/tutorial_link.h"
#include "engine/game_object.h"

namespace brimvale {

namespace {
const std::array<std::string, 3>& ArenaSteps() {
  static const std::array<std::string, 3> steps{"BattleStart", "SpecialAttack", "BattleComplete"};
  return steps;
}
}  // namespace

bool IsArenaTutorialStep(const std::string& stepId) {
  const auto& steps = ArenaSteps();
  return std::find(steps.begin(), steps.end(), stepId) != steps.end();
}

bool ArenaTutorialStepCurrent() {
  const auto& steps = ArenaSteps();
  return std::any_of(steps.begin(), steps.end(), [](const std::string& id) { return TutorialLink::IsCurrentStep(id); });
}

bool TutorialBannerScope::CurrentStepBelongsHere() const {
  const bool arenaStep = ArenaTutorialStepCurrent();
  return steps == Steps::ArenaOnly ? arenaStep : !arenaStep;
}

void TutorialBannerScope::OnLateUpdate() {
  // This only hides; when the step fits again, the banner stays off until other code activates it.
  if (banner && banner->activeSelf() && !CurrentStepBelongsHere()) banner->SetActive(false);
}

}  // namespace brimvale
