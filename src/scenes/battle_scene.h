#pragma once

#include <vector>

#include "core/object_pool.h"

namespace engine {
class Scene;
}

namespace brimvale::scenes {

// Scene 1, the league battle, and scene 2, the daily gold rush: the arena with both
// creatures, the battle controls, the continue screen and the result screen.
void BuildBattleScene(engine::Scene& scene);
void BuildGoldRushScene(engine::Scene& scene);
// The pooled damage numbers and gold numbers of both scenes.
std::vector<vorn::general::PoolableObject> BattleScenePoolEntries();
// The chest's model and the special-attack effects, by resource path. Once at start-up.
void RegisterBattleTemplates();

}  // namespace brimvale::scenes
