/*
 * Both queries normalise the ray, then test it against each registered collider using a freshly
 * computed shape, so they do not wait for a physics step.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
// With a unit direction, distances come out in world units however long the caller's vector is. A
// near-zero direction has no heading, so the queries report no hits.
bool Normalised(const Ray& ray, Ray& out) {
  const float length = glm::length(ray.direction);
  if (length < 1e-8f) return false;
  out = Ray{ray.origin, ray.direction / length};
  return true;
}
}  // namespace

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, std::string_view tagFilter) {
  Ray r;
  if (!Normalised(ray, r)) return false;
  bool found = false;
  for (Collider* c : PhysicsWorld::Instance().colliders()) {
    if (!tagFilter.empty() && !c->CompareTag(tagFilter)) continue;
    float distance = 0.0f;
    if (!RaycastShape(c->ComputeWorldShape(), r, maxDistance, distance)) continue;
    // Strictly nearer hits replace the current one, so a tie keeps the collider listed first. The
    // hit is left unwritten when nothing is found.
    if (found && distance >= hit.distance) continue;
    found = true;
    hit = {c, r.GetPoint(distance), distance};
  }
  return found;
}

void Physics::RaycastAll(const Ray& ray, float maxDistance, std::vector<RaycastHit>& hits) {
  hits.clear();
  Ray r;
  if (!Normalised(ray, r)) return;
  for (Collider* c : PhysicsWorld::Instance().colliders()) {
    float distance = 0.0f;
    if (RaycastShape(c->ComputeWorldShape(), r, maxDistance, distance)) hits.push_back({c, r.GetPoint(distance), distance});
  }
  // Hits equal in both distance and trigger state keep the world's collider order.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return !a.collider->isTrigger && b.collider->isTrigger;
  });
}

glm::vec3 Physics::gravity() { return PhysicsWorld::Instance().gravity; }
void Physics::SetGravity(const glm::vec3& gravity) { PhysicsWorld::Instance().gravity = gravity; }

}  // namespace engine
