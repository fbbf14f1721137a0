/*
 * Keeps the body registered with the physics world for as long as it is enabled.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/physics_world.h"

namespace engine {

void Rigidbody::OnEnable() { PhysicsWorld::Instance().Add(*this); }
void Rigidbody::OnDisable() { PhysicsWorld::Instance().Remove(*this); }

}  // namespace engine
