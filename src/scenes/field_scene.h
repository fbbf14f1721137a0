#pragma once

#include <vector>

#include "core/object_pool.h"

namespace engine {
class Scene;
}

namespace brimvale::scenes {

// Scene 0, the merge field: the economy managers, the grid with its battle zone, spawner,
// automerger, bonuses and battle energy, the bars around the field, and every window and popup
// of the field screen with the tutorial and the introduction over them. Runs after the scene's
// camera, game manager, pool and presentation exist.
void BuildFieldScene(engine::Scene& scene);

// What the field scene adds to the scene's pool: the merge and sale bursts.
std::vector<vorn::general::PoolableObject> FieldScenePoolEntries();

}  // namespace brimvale::scenes
