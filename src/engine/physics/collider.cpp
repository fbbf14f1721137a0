/*
 * Enabling registers the collider with the shared physics world and disabling removes it, so
 * queries see only enabled ones. Shapes are rebuilt from the current transform on request.
 */
#include "engine/physics/collider.h"

#include "engine/game_object.h"
#include "engine/physics/physics_world.h"

namespace engine {

bool Collider::CompareTag(std::string_view tag) const { return gameObject().tag == tag; }

WorldShape Collider::ComputeWorldShape() const { return BuildShape(gameObject().transform().LocalToWorld()); }

void Collider::OnEnable() { PhysicsWorld::Instance().Add(*this); }
void Collider::OnDisable() { PhysicsWorld::Instance().Remove(*this); }

}  // namespace engine
