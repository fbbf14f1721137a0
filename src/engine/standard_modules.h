#pragma once

#include <memory>

#include "engine/audio/audio_module.h"
#include "engine/input/input_module.h"
#include "engine/physics/physics_module.h"

namespace engine {

// The frame systems every running game has, owned by whoever runs the engine. Headless runs
// and tests get the silent audio output.
struct StandardModules {
  StandardModules(Engine& engine, bool headless)
      : input(engine), physics(engine), audio(AudioModule::Create(engine, headless)) {}
  InputModule input;
  PhysicsModule physics;
  std::unique_ptr<AudioModule> audio;
};

}  // namespace engine
