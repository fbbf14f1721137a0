#pragma once

namespace engine {
class Engine;
}

namespace brimvale::scenes {

// The four scenes of SceneId, each under its build index and name.
void RegisterScenes(engine::Engine& engine);

}  // namespace brimvale::scenes
