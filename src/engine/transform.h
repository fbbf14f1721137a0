/*
 * Stores placement relative to the parent in plain public fields and derives world values on
 * request, so writing a field needs no update call afterwards.
 */
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// Local placement of an object; world values are composed through the parent chain.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  glm::vec3 localPosition{0.0f};
  // The constructor takes w first, so this is the identity rotation.
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  glm::mat4 LocalToWorld() const;
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 lossyScale() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

 private:
  // Not owned: the object must outlive its transform, and parent() reaches the hierarchy through
  // it.
  GameObject& owner_;
};

}  // namespace engine
