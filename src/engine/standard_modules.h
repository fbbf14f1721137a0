#pragma once

#include "engine/input/input_module.h"
#include "engine/physics/physics_module.h"

namespace engine {

// The frame systems every running game has, owned by whoever runs the engine.
struct StandardModules {
  explicit StandardModules(Engine& engine) : input(engine), physics(engine) {}
  InputModule input;
  PhysicsModule physics;
};

}  // namespace engine
