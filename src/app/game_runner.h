#pragma once

#include <functional>

#include "app/game_options.h"

namespace engine {
class Engine;
}

namespace brimvale::app {

// Called once the first scene has loaded, before the loop runs (the soak's observers).
using AfterStart = std::function<void(engine::Engine&)>;
// Called after the game's statics are reset and its initialisers have run, before the first
// scene loads: the place to put in what the scene will read at its start (the balancing
// simulator's clock).
using BeforeFirstScene = std::function<void()>;

// Boots the engine, runs the run-on-load initialisers, loads the first scene and runs the loop.
int RunGame(const GameOptions& options, const AfterStart& afterStart = {},
            const BeforeFirstScene& beforeFirstScene = {});

}  // namespace brimvale::app
