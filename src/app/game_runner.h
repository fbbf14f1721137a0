#pragma once

#include <functional>

#include "app/game_options.h"

namespace engine {
class Engine;
}

namespace brimvale::app {

// Called once the first scene has loaded, before the loop runs (the soak's observers).
using AfterStart = std::function<void(engine::Engine&)>;

// Boots the engine, runs the run-on-load initialisers, loads the first scene and runs the loop.
int RunGame(const GameOptions& options, const AfterStart& afterStart = {});

}  // namespace brimvale::app
