#pragma once

#include <vector>

#include "core/object_pool.h"
#include "minigame/minigame_settings.h"

namespace engine {
class Scene;
}

namespace brimvale::scenes {

// Scene 3, target practice: the range with its launcher and targets, the clock and score
// above it, the drag area that aims, and the end screen with the currencies it pays into.
// Runs after the scene's camera, game manager, pool and presentation exist.
void BuildTargetPracticeScene(engine::Scene& scene);
// The same from given settings (tests try other layouts and rewards).
void BuildTargetPracticeScene(const MinigameSettings& settings);

// What the scene adds to the scene's pool: fireballs, their bursts and their fizzles.
std::vector<vorn::general::PoolableObject> TargetPracticePoolEntries();

}  // namespace brimvale::scenes
