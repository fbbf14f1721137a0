#include "scenes/scene_registry.h"

#include "engine/engine.h"

namespace brimvale::scenes {

void RegisterScenes(engine::Engine& engine) {
  engine.RegisterScene({0, "Field", [](engine::Scene&) {}});
  engine.RegisterScene({1, "Battle", [](engine::Scene&) {}});
  engine.RegisterScene({2, "GoldRush", [](engine::Scene&) {}});
  engine.RegisterScene({3, "TargetPractice", [](engine::Scene&) {}});
}

}  // namespace brimvale::scenes
