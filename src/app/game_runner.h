#pragma once

#include "app/game_options.h"

namespace brimvale::app {

// Boots the engine, runs the run-on-load initialisers, loads the first scene and runs the loop.
int RunGame(const GameOptions& options);

}  // namespace brimvale::app
