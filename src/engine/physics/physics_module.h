#pragma once

#include "engine/engine_module.h"
#include "engine/physics/world_pointer_raycaster.h"

namespace engine {

class Engine;

// Runs physics-lite after the late update and lets the pointer hit world colliders.
// Joins the engine when made and leaves when destroyed; owned by whoever runs the engine.
class PhysicsModule : public EngineModule {
 public:
  explicit PhysicsModule(Engine& engine);
  ~PhysicsModule() override;
  PhysicsModule(const PhysicsModule&) = delete;
  PhysicsModule& operator=(const PhysicsModule&) = delete;

  void AfterLateUpdate() override;

 private:
  Engine& engine_;
  WorldPointerRaycaster raycaster_;
};

}  // namespace engine
