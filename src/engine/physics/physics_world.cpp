/*
 * Holds raw pointers to the registered colliders and bodies and carries them through a frame:
 * velocities move the bodies, each collider's shape is taken afresh, pairs are tested, and the
 * callbacks go out last. Pair testing only edits contacts_ and queues entries in callbacks_;
 * handlers run after the pair loop has finished, or straight from the removal of a collider. The
 * working state of a collider (body_, shape_, placed_, moved_) sits on the collider itself but is
 * written here.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {
// Resting solids keep this much overlap so their contact does not flicker off and on.
constexpr float kContactSlop = 0.005f;
}  // namespace

PhysicsWorld& PhysicsWorld::Instance() {
  static PhysicsWorld world;
  return world;
}

void PhysicsWorld::Add(Collider& collider) {
  if (std::find(colliders_.begin(), colliders_.end(), &collider) != colliders_.end()) return;
  colliders_.push_back(&collider);
  // Makes the next Refresh report a move even if the shape equals the stored one, so a collider
  // that comes back in place is tested again.
  collider.placed_ = false;
  collider.moved_ = true;
  collider.body_ = nullptr;
  // A body and a collider of one object may register in either order; this covers the body coming
  // first, Add(Rigidbody&) the collider.
  for (Rigidbody* body : bodies_)
    if (&body->gameObject() == &collider.gameObject()) collider.body_ = body;
}

void PhysicsWorld::Remove(Collider& collider) {
  std::erase(colliders_, &collider);
  collider.body_ = nullptr;
  std::vector<Contact> ended;
  // The contacts go before any handler runs, so a handler asking Touching() gets false; the local
  // copy stays intact if a handler changes contacts_.
  std::erase_if(contacts_, [&](const Contact& c) {
    if (c.a != &collider && c.b != &collider) return false;
    ended.push_back(c);
    return true;
  });
  // The leaving side may be on its way out (destroyed); then only the other side hears it.
  for (const Contact& c : ended) {
    // Solid contacts end silently: there is no exit callback for them.
    if (!c.trigger) continue;
    Deliver(CallbackKind::TriggerExit, *c.a, *c.b);
    Deliver(CallbackKind::TriggerExit, *c.b, *c.a);
  }
}

void PhysicsWorld::Add(Rigidbody& body) {
  if (std::find(bodies_.begin(), bodies_.end(), &body) != bodies_.end()) return;
  bodies_.push_back(&body);
  for (Collider* c : colliders_)
    if (&c->gameObject() == &body.gameObject()) c->body_ = &body;
}

void PhysicsWorld::Remove(Rigidbody& body) {
  std::erase(bodies_, &body);
  for (Collider* c : colliders_)
    if (c->body_ == &body) c->body_ = nullptr;
}

void PhysicsWorld::Step(float deltaTime) {
  Integrate(deltaTime);
  // Comes after integration, and also catches objects that other code moved since the last step.
  for (Collider* c : colliders_) Refresh(*c);
  // Only pairs where something moved can change; the rest keep last frame's answer.
  for (std::size_t i = 0; i < colliders_.size(); ++i)
    for (std::size_t j = i + 1; j < colliders_.size(); ++j)
      if (colliders_[i]->moved_ || colliders_[j]->moved_) TestPair(*colliders_[i], *colliders_[j]);
  Dispatch();
}

void PhysicsWorld::Integrate(float dt) {
  // A step of no length moves no body, yet Step still refreshes shapes and tests pairs.
  if (dt <= 0.0f) return;
  for (Rigidbody* body : bodies_) {
    if (body->isKinematic) continue;
    // Velocity changes first and the position then uses the new value: from rest with default
    // gravity and dt 0.1, velocity.y becomes -0.981 and the body drops 0.0981.
    body->velocity += gravity * body->gravityScale * dt;
    Transform& t = body->transform();
    t.SetPosition(t.position() + body->velocity * dt);
  }
}

void PhysicsWorld::Refresh(Collider& c) {
  const WorldShape now = c.ComputeWorldShape();
  // Must be worked out before shape_ is overwritten, as it compares the old placement with the
  // new.
  c.moved_ = !c.placed_ || !now.SamePlacement(c.shape_);
  c.shape_ = now;
  c.placed_ = true;
}

void PhysicsWorld::TestPair(Collider& a, Collider& b) {
  if (&a.gameObject() == &b.gameObject()) return;
  const bool trigger = a.isTrigger || b.isTrigger;
  const bool aDynamic = a.body_ && a.body_->isDynamic();
  const bool bDynamic = b.body_ && b.body_->isDynamic();
  // Two solids that physics cannot move get no contact; a trigger pair is followed even without
  // bodies.
  if (!trigger && !aDynamic && !bDynamic) return;

  Penetration pen;
  // Triggers need only yes or no, so the penetration is not computed for them.
  const bool touching = Overlap(a.shape_, b.shape_, trigger ? nullptr : &pen);
  const int index = FindContact(&a, &b);
  // Callbacks are queued only when the answer changes, so a lasting overlap raises a single enter.
  if (touching && index < 0) {
    contacts_.push_back({&a, &b, trigger});
    callbacks_.push_back({trigger ? CallbackKind::TriggerEnter : CallbackKind::CollisionEnter, &a, &b});
  } else if (!touching && index >= 0) {
    // Uses the flag stored when the contact began, not the current isTrigger.
    if (contacts_[index].trigger) callbacks_.push_back({CallbackKind::TriggerExit, &a, &b});
    contacts_.erase(contacts_.begin() + index);
  }
  if (touching && !trigger) Separate(a, b, pen.normal, pen.depth);
}

// Pushes the moving side(s) out along the normal (a -> b) and stops their motion into the other.
void PhysicsWorld::Separate(Collider& a, Collider& b, glm::vec2 normal, float depth) {
  // A depth of 0.105 gives a push of 0.1, or 0.05 each when both sides are dynamic. Below the slop
  // the push is negative: nobody is shifted, but the approach is still stopped.
  const float push = depth - kContactSlop;
  const bool aDynamic = a.body_ && a.body_->isDynamic();
  const bool bDynamic = b.body_ && b.body_->isDynamic();
  const float aShare = aDynamic ? (bDynamic ? 0.5f : 1.0f) : 0.0f;
  auto settle = [&](Collider& c, float share, glm::vec2 away) {
    if (share <= 0.0f) return;
    Rigidbody& body = *c.body_;
    if (push > 0.0f) {
      Transform& t = body.transform();
      t.SetPosition(t.position() + glm::vec3(away * (push * share), 0.0f));
      // Later pairs in the same step must see the corrected place, and moved_ must show the shift.
      Refresh(c);
    }
    // Removes only the part of the velocity that points at the other side: with away (0, 1),
    // velocity (3, -2) gives into = 2 and ends as (3, 0). A body already parting keeps its
    // velocity.
    const float into = -glm::dot(glm::vec2(body.velocity), away);
    if (into > 0.0f) body.velocity += glm::vec3(away * into, 0.0f);
  };
  settle(a, aShare, -normal);
  settle(b, bDynamic ? 1.0f - aShare : 0.0f, normal);
}

// Each entry is checked again just before use, and once more between its two sides, because
// handlers can destroy or disable colliders. Exits skip the contact lookup, since TestPair erased
// their contact when queuing them.
void PhysicsWorld::Dispatch() {
  for (std::size_t i = 0; i < callbacks_.size(); ++i) {
    const Callback cb = callbacks_[i];
    if (!cb.a || !cb.b) continue;
    // A handler earlier in this list may already have ended the contact.
    if (cb.kind != CallbackKind::TriggerExit && FindContact(cb.a.get(), cb.b.get()) < 0) continue;
    Deliver(cb.kind, *cb.a, *cb.b);
    if (cb.a && cb.b) Deliver(cb.kind, *cb.b, *cb.a);
  }
  callbacks_.clear();
}

void PhysicsWorld::Deliver(CallbackKind kind, Collider& self, Collider& other) {
  GameObject& object = self.gameObject();
  if (!object.IsAlive()) return;
  // Both flags are taken before the first handler and held by shared_ptr, so they can still be
  // read once a collider is gone.
  const std::shared_ptr<Liveness> otherLife = other.liveness();
  const std::shared_ptr<Liveness> selfLife = self.liveness();
  const auto& components = object.components();
  // Indexed, with the size read anew each round, because a handler may change the component list.
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
    switch (kind) {
      case CallbackKind::TriggerEnter: c->OnTriggerEnter(other); break;
      case CallbackKind::TriggerExit: c->OnTriggerExit(other); break;
      case CallbackKind::CollisionEnter: c->OnCollisionEnter(other); break;
    }
    // The freed flags come first: object is not touched once self has been freed.
    if (otherLife->freed || selfLife->freed || !object.IsAlive()) return;
  }
}

// Matches the pair in either order, so Touching(a, b) and Touching(b, a) agree; -1 means no
// contact.
int PhysicsWorld::FindContact(const Collider* a, const Collider* b) const {
  for (std::size_t i = 0; i < contacts_.size(); ++i) {
    const Contact& c = contacts_[i];
    if ((c.a == a && c.b == b) || (c.a == b && c.b == a)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine
