/*
 * Converts between an object's local placement and world space by recursing through the parent
 * chain on each call. No world value is cached here, so a change to an ancestor shows in the next
 * read. The setters turn a world value into the parent's space and store only the local one, so
 * the result holds for the parent's placement at that moment.
 */
#include "engine/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/game_object.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::LocalToWorld() const {
  // Applied right to left, scale then rotation then translation: with scale 2, no rotation and
  // position (10, 0, 0), the local point (1, 0, 0) lands at (12, 0, 0).
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                    glm::scale(glm::mat4(1.0f), localScale);
  if (const Transform* p = parent()) return p->LocalToWorld() * local;
  return local;
}

glm::vec3 Transform::position() const {
  if (const Transform* p = parent()) return p->TransformPoint(localPosition);
  return localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
  if (const Transform* p = parent())
    localPosition = p->InverseTransformPoint(world);
  else
    localPosition = world;
}

glm::quat Transform::rotation() const {
  if (const Transform* p = parent()) return p->rotation() * localRotation;
  return localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
  // The parent's rotation is undone on the left because rotation() multiplies it in on the left;
  // quaternion products do not commute.
  if (const Transform* p = parent())
    localRotation = glm::inverse(p->rotation()) * world;
  else
    localRotation = world;
}

// A per-axis product that ignores rotation, so under a rotated child of an unevenly scaled parent
// it only approximates what LocalToWorld does.
glm::vec3 Transform::lossyScale() const {
  if (const Transform* p = parent()) return p->lossyScale() * localScale;
  return localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

// Needs a non-zero scale on every axis up the chain, or the matrix has no inverse.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1.0f));
}

}  // namespace engine
