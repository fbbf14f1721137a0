#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace brimvale {

// The steps that play in the arena. The current step is stored with the game, so a game closed
// mid-battle comes back on the field with one of these current, and a battle can open with a
// field step current: each scene's banner keeps to its own steps.
bool IsArenaTutorialStep(const std::string& stepId);
// True while the tutorial's current step is one of the arena's.
bool ArenaTutorialStepCurrent();

// Hides its banner while the current tutorial step belongs to another scene.
class TutorialBannerScope : public engine::Component {
 public:
  enum class Steps { ArenaOnly, AllButArena };

  engine::Ref<engine::GameObject> banner;
  Steps steps = Steps::AllButArena;

  // Whether this scene's banner may show the current step.
  bool CurrentStepBelongsHere() const;
  void OnLateUpdate() override;
};

}  // namespace brimvale
