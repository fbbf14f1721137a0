#pragma once

namespace engine {
class Engine;
}

namespace brimvale::scenes {

// The four scenes by build index: 0 field, 1 battle, 2 gold rush, 3 target practice.
void RegisterScenes(engine::Engine& engine);

}  // namespace brimvale::scenes
