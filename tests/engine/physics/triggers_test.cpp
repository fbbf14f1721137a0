/*
 * Checks which trigger callbacks are raised, on which side and in what order, when colliders move,
 * are switched off or are destroyed. Handlers append short entries to one shared log; a test
 * changes the scene, runs a frame so that contacts are worked out anew, and compares the whole
 * log, so a missing, extra or reordered call fails. No object here is given a Rigidbody: moving
 * the transform is enough.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/physics_world.h"
#include "support/test_world.h"

namespace {

using testing_support::TestWorld;

// Writes "<self>+<other>" on enter, "<self>-<other>" on exit, "<self>!<other>" on collision.
class ContactLog : public engine::Component {
 public:
  explicit ContactLog(std::vector<std::string>& log) : log_(log) {}
  void OnTriggerEnter(engine::Collider& other) override { Note("+", other); }
  void OnTriggerExit(engine::Collider& other) override { Note("-", other); }
  void OnCollisionEnter(engine::Collider& other) override { Note("!", other); }

 private:
  void Note(const char* sign, engine::Collider& other) {
    log_.push_back(gameObject().name() + sign + other.gameObject().name());
  }
  std::vector<std::string>& log_;
};

class TriggerTest : public ::testing::Test {
 protected:
  // Builds a 1 by 1 trigger box, reaching 0.5 to each side of its centre. It has no log of its
  // own, so a test that wants to hear the node's side adds a ContactLog.
  engine::GameObject* Node(const std::string& name, const std::string& tag, glm::vec2 at) {
    auto* o = engine::CreateGameObject(name);
    o->tag = tag;
    o->transform().localPosition = glm::vec3(at, 0.0f);
    auto& box = o->AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {1.0f, 1.0f};
    return o;
  }
  engine::GameObject* Creature(glm::vec2 at) {
    auto* o = engine::CreateGameObject("Creature");
    o->transform().localPosition = glm::vec3(at, 0.0f);
    o->AddComponent<engine::CircleCollider>().radius = 0.3f;
    o->AddComponent<ContactLog>(log);
    return o;
  }
  void MoveTo(engine::GameObject* o, glm::vec2 at) {
    o->transform().localPosition = glm::vec3(at, 0.0f);
    world.StepFrame();
  }

  // Comes before the world so that it is destroyed after it; the ContactLog components keep
  // references to it.
  std::vector<std::string> log;
  TestWorld world;
  engine::PhysicsModule physics{world.engine()};
};

TEST_F(TriggerTest, DraggedColliderEntersAndLeavesTaggedAreas) {
  Node("NodeA", "Node", {0, 0});
  Node("NodeB", "Node", {1, 0});
  Node("Battle", "Battle Node", {0, 3});
  auto* creature = Creature({-5, 0});
  world.StepFrame();
  ASSERT_TRUE(log.empty());

  struct Case {
    glm::vec2 to;
    std::vector<std::string> expected;
  };
  // NodeA spans x from -0.5 to 0.5 and NodeB from 0.5 to 1.5, and the creature's radius is 0.3. At
  // 0.1 it reaches 0.4, still short of B; at 0.5 it spans 0.2 to 0.8, in both; at 1.0 it starts at
  // 0.7, clear of A. The jump to (0, 3) leaves one node and enters another in the same frame, with
  // the exit reported first.
  const Case path[] = {
      {{0.0f, 0.0f}, {"Creature+NodeA"}},
      {{0.1f, 0.0f}, {}},                // still inside A only
      {{0.5f, 0.0f}, {"Creature+NodeB"}},  // straddles A and B
      {{1.0f, 0.0f}, {"Creature-NodeA"}},
      {{0.0f, 3.0f}, {"Creature-NodeB", "Creature+Battle"}},
      {{0.0f, 10.0f}, {"Creature-Battle"}},
  };
  for (const Case& step : path) {
    log.clear();
    MoveTo(creature, step.to);
    EXPECT_EQ(log, step.expected) << "to " << step.to.x << "," << step.to.y;
  }
}

TEST_F(TriggerTest, BothSidesHearTheTrigger) {
  auto* node = Node("Node", "Node", {0, 0});
  node->AddComponent<ContactLog>(log);
  auto* creature = Creature({5, 0});
  MoveTo(creature, {0, 0});
  // The node was made first and is told first; the comparison fixes that order too.
  EXPECT_EQ(log, (std::vector<std::string>{"Node+Creature", "Creature+Node"}));
}

TEST_F(TriggerTest, EdgesThatOnlyTouchDoNotOverlap) {
  Node("NodeA", "Node", {0, 0});
  Node("NodeB", "Node", {1, 0});  // shares an edge with A
  auto* creature = Creature({0.8f - 1.0f, 5.0f});
  MoveTo(creature, {-0.8f, 0.0f});  // circle reaches x = -0.5 exactly
  EXPECT_TRUE(log.empty());
  // This counts the pair of touching nodes as well, which would leave no trace in the log.
  EXPECT_EQ(engine::PhysicsWorld::Instance().contactCount(), 0u);
}

TEST_F(TriggerTest, ChildColliderFollowsItsParent) {
  Node("Node", "Node", {3, 0});
  auto* holder = engine::CreateGameObject("Holder");
  auto* creature = engine::CreateGameObject("Creature", holder);
  creature->AddComponent<engine::CircleCollider>().radius = 0.3f;
  creature->AddComponent<ContactLog>(log);
  world.StepFrame();
  // Only the parent moves; the creature's own local position stays as it was, so the contact
  // depends on its world position.
  holder->transform().localPosition = {3, 0, 0};
  world.StepFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"Creature+Node"}));
}

TEST_F(TriggerTest, EndingAnOverlapByDisablingOrDestroyingRaisesExit) {
  enum class End { DisableCollider, DeactivateObject, DestroyObject, DestroyCollider };
  struct Case {
    End how;
    std::vector<std::string> expected;  // heard by the node (and the creature while it lives)
  };
  const Case cases[] = {
      {End::DisableCollider, {"Node-Creature", "Creature-Node"}},
      {End::DeactivateObject, {"Node-Creature"}},  // an inactive object's components hear nothing
      {End::DestroyObject, {"Node-Creature"}},
      {End::DestroyCollider, {"Node-Creature", "Creature-Node"}},
  };
  for (const Case& c : cases) {
    auto* node = Node("Node", "Node", {0, 0});
    node->AddComponent<ContactLog>(log);
    auto* creature = Creature({0, 0});
    // After the DestroyObject case the raw pointer may no longer be used, so the clean-up goes
    // through this reference.
    const engine::Ref<engine::GameObject> creatureRef(creature);
    world.StepFrame();
    // Drops the enter entries of the first overlap, so the comparison sees only the exits.
    log.clear();
    switch (c.how) {
      case End::DisableCollider: creature->GetComponent<engine::Collider>()->SetEnabled(false); break;
      case End::DeactivateObject: creature->SetActive(false); break;
      case End::DestroyObject: engine::Destroy(creature); break;
      case End::DestroyCollider: engine::Destroy(creature->GetComponent<engine::Collider>()); break;
    }
    world.StepFrame();
    EXPECT_EQ(log, c.expected) << static_cast<int>(c.how);
    world.StepFrame();  // nothing more, and no enter again
    EXPECT_EQ(log, c.expected) << static_cast<int>(c.how);
    EXPECT_EQ(engine::PhysicsWorld::Instance().contactCount(), 0u);
    engine::Destroy(node);
    engine::Destroy(creatureRef.get());
    world.StepFrame();
    log.clear();
  }
}

TEST_F(TriggerTest, HandlerThatDestroysTheOtherSideStopsFurtherCalls) {
  class Eater : public engine::Component {
   public:
    void OnTriggerEnter(engine::Collider& other) override { engine::Destroy(&other.gameObject()); }
  };
  auto* node = Node("Node", "Node", {0, 0});
  node->AddComponent<Eater>();
  // Made after the node and already overlapping it, so the first frame would raise the enter on
  // both sides if the node's handler did not cut it short.
  Creature({0, 0});
  world.StepFrame();  // the node's handler runs first and destroys the creature
  EXPECT_TRUE(log.empty());
  world.StepFrame();
  EXPECT_EQ(engine::PhysicsWorld::Instance().contactCount(), 0u);
}

}  // namespace
