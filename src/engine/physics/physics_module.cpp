/*
 * Ties the shared physics world to an engine's lifetime, stepping it with the frame's delta time.
 */
#include "engine/physics/physics_module.h"

#include "engine/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {

PhysicsModule::PhysicsModule(Engine& engine) : engine_(engine) {
  PhysicsWorld::Instance().ResetSettings();
  engine_.AddModule(this);
  PointerRaycasters::Add(&raycaster_);
}

PhysicsModule::~PhysicsModule() {
  PointerRaycasters::Remove(&raycaster_);
  // The engine may already be gone or replaced, and then engine_ must not be used.
  if (Engine::Exists() && &Engine::Current() == &engine_) engine_.RemoveModule(this);
}

void PhysicsModule::AfterLateUpdate() { PhysicsWorld::Instance().Step(Time::deltaTime()); }

}  // namespace engine
