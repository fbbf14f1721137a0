#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

#include "engine/object.h"

namespace engine {

class Collider;
class Rigidbody;

// Every enabled collider and rigid body, and which pairs touch. Colliders join when enabled and
// leave when disabled or destroyed; leaving ends their contacts at once (exits are raised then,
// while both sides still exist). Step() moves the bodies and raises the callbacks.
class PhysicsWorld {
 public:
  static PhysicsWorld& Instance();

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);

  // One frame on game time: integrate bodies, find overlap changes, push solids apart, call back.
  void Step(float deltaTime);

  const std::vector<Collider*>& colliders() const { return colliders_; }
  std::size_t contactCount() const { return contacts_.size(); }
  bool Touching(const Collider& a, const Collider& b) const { return FindContact(&a, &b) >= 0; }

  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  void ResetSettings() { gravity = {0.0f, -9.81f, 0.0f}; }

 private:
  struct Contact {
    Collider* a;
    Collider* b;
    bool trigger;
  };
  enum class CallbackKind { TriggerEnter, TriggerExit, CollisionEnter };
  struct Callback {
    CallbackKind kind;
    Ref<Collider> a;
    Ref<Collider> b;
  };

  void Integrate(float deltaTime);
  void Refresh(Collider& collider);
  void TestPair(Collider& a, Collider& b);
  void Separate(Collider& a, Collider& b, glm::vec2 normal, float depth);
  void Dispatch();
  static void Deliver(CallbackKind kind, Collider& self, Collider& other);
  int FindContact(const Collider* a, const Collider* b) const;

  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Contact> contacts_;
  std::vector<Callback> callbacks_;
};

}  // namespace engine
