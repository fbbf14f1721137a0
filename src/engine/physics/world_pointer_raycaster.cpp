/*
 * Casts a ray from the main camera through the screen point and appends the object and distance of
 * each collider hit; without a camera it adds nothing.
 */
#include "engine/physics/world_pointer_raycaster.h"

#include "engine/physics/collider.h"

namespace engine {

void WorldPointerRaycaster::Raycast(glm::vec2 screenPosition, std::vector<RaycastHit2D>& hits) {
  const Camera* camera = Camera::main();
  if (!camera) return;
  Physics::RaycastAll(camera->ScreenPointToRay(screenPosition), kMaxDistance, physicsHits_);
  for (const RaycastHit& hit : physicsHits_) hits.push_back({&hit.collider->gameObject(), hit.distance});
}

}  // namespace engine
