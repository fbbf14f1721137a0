/*
 * Tests rigidbody motion, collision and trigger callbacks, rays, and the overlap of flat shapes.
 * Most fixture tests build objects in a small test world, step it, and read the outcome from
 * transforms, velocities or callback logs; the ray tests query without stepping. The shape tests
 * need no world and call Overlap directly. Expected numbers follow from the sizes and positions
 * each test sets up, so changing a radius or a start position means working them out again.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world_pointer_raycaster.h"
#include "engine/physics/world_shape.h"
#include "support/test_world.h"

namespace {

using testing_support::TestWorld;

// Records the name of the other object at each collision enter, so a test can check both who was
// hit and how often.
class CollisionCount : public engine::Component {
 public:
  void OnCollisionEnter(engine::Collider& other) override { hits.push_back(other.gameObject().name()); }
  std::vector<std::string> hits;
};

class PhysicsTest : public ::testing::Test {
 protected:
  engine::GameObject* Circle(const std::string& name, glm::vec3 at, float radius) {
    auto* o = engine::CreateGameObject(name);
    o->transform().localPosition = at;
    o->AddComponent<engine::CircleCollider>().radius = radius;
    return o;
  }
  // Declared before the physics module, which takes this world's engine when it is constructed and
  // is destroyed ahead of it.
  TestWorld world;
  engine::PhysicsModule physics{world.engine()};
};

TEST_F(PhysicsTest, GravityAcceleratesDynamicBodiesOnGameTime) {
  struct Case {
    float gravityScale;
    bool kinematic;
    float timeScale;
    float expectedVelocity;  // after one second
  };
  // Half the gravity scale gives half the speed, 0.5 * -9.81 = -4.905; a kinematic body or a
  // stopped clock gives none.
  const Case cases[] = {
      {1.0f, false, 1.0f, -9.81f},
      {0.5f, false, 1.0f, -4.905f},
      {1.0f, true, 1.0f, 0.0f},
      {1.0f, false, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    auto* ball = engine::CreateGameObject("Ball");
    auto& body = ball->AddComponent<engine::Rigidbody>();
    body.gravityScale = c.gravityScale;
    body.isKinematic = c.kinematic;
    world.engine().clock().timeScale = c.timeScale;
    world.Step(1.0);
    EXPECT_NEAR(body.velocity.y, c.expectedVelocity, 1e-3f);
    // Semi-implicit Euler over 60 frames falls a little further than g t^2 / 2.
    const float fell = -ball->transform().position().y;
    // After frame n the speed is g * n / 60, so the fall adds up to g * (1 + ... + 60) / 3600 = g
    // / 2 * 61 / 60, which is 4.987 for full gravity.
    EXPECT_NEAR(fell, -c.expectedVelocity * 0.5f * (61.0f / 60.0f), 1e-3f);
    world.engine().clock().timeScale = 1.0f;
    engine::Destroy(ball);
    world.StepFrame();
  }
}

TEST_F(PhysicsTest, KinematicBodyKeepsItsVelocity) {
  auto* shot = engine::CreateGameObject("Shot");
  auto& body = shot->AddComponent<engine::Rigidbody>();
  body.isKinematic = true;
  body.velocity = {3, 0, 0};
  // A dynamic body at speed 3 would travel 3 units in this second; the kinematic one must stay at
  // exactly the origin.
  world.Step(1.0);
  EXPECT_EQ(shot->transform().position(), glm::vec3(0.0f));
}

TEST_F(PhysicsTest, FallingBodyHitsTheGroundOnceAndRestsOnIt) {
  auto* ground = engine::CreateGameObject("Ground");
  ground->AddComponent<engine::BoxCollider>().size = {10.0f, 1.0f};
  auto& groundLog = ground->AddComponent<CollisionCount>();
  auto* ball = Circle("Ball", {0, 3, 0}, 0.5f);
  ball->AddComponent<engine::Rigidbody>();
  auto& ballLog = ball->AddComponent<CollisionCount>();
  // The ball drops 2 units before it touches, which takes about 0.64 seconds, so the rest of the 3
  // seconds checks that lasting contact raises no second enter.
  world.Step(3.0);
  EXPECT_EQ(ballLog.hits, std::vector<std::string>{"Ground"});
  EXPECT_EQ(groundLog.hits, std::vector<std::string>{"Ball"});
  EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.02f);  // sits on the ground's top face
  EXPECT_NEAR(ball->GetComponent<engine::Rigidbody>()->velocity.y, 0.0f, 0.2f);
}

TEST_F(PhysicsTest, ProjectileHitsATargetTrigger) {
  auto* target = Circle("Target", {4, 0, 0}, 0.5f);
  target->tag = "Target";
  target->GetComponent<engine::Collider>()->isTrigger = true;
  class Hit : public engine::Component {
   public:
    void OnTriggerEnter(engine::Collider& other) override {
      if (other.CompareTag("Target")) ++hits;
    }
    int hits = 0;
  };
  auto* shot = Circle("Fireball", {0, 0, 0}, 0.2f);
  auto& body = shot->AddComponent<engine::Rigidbody>();
  body.gravityScale = 0.0f;
  // At 8 units a second the shot moves 0.13 per frame, while the circles overlap for shot
  // positions from 3.3 to 4.7, so no frame can step over the target.
  body.velocity = {8, 0, 0};
  auto& hit = shot->AddComponent<Hit>();
  world.Step(1.0);
  EXPECT_EQ(hit.hits, 1);
  EXPECT_GT(shot->transform().position().x, 7.0f);  // triggers do not stop bodies
}

TEST_F(PhysicsTest, RaycastFindsTheNearestAndFiltersByTag) {
  Circle("Far", {0, 0, -5}, 1.0f)->tag = "Target";
  Circle("Near", {0, 0, 2}, 1.0f);
  Circle("Aside", {5, 0, 3}, 1.0f)->tag = "Target";
  // Circles are flat discs across z, so the distance is the gap in z: 10 - 2 = 8 to Near and 10 +
  // 5 = 15 to Far. Aside is tagged and nearer than both, but at x = 5 with radius 1 it lies out of
  // the ray's path.
  const engine::Ray down{{0, 0, 10}, {0, 0, -1}};
  struct Case {
    std::string filter;
    float maxDistance;
    std::string expected;  // empty: no hit
    float distance;
  };
  const Case cases[] = {
      {"", 100.0f, "Near", 8.0f},
      {"Target", 100.0f, "Far", 15.0f},
      {"Target", 10.0f, "", 0.0f},
      {"Nothing", 100.0f, "", 0.0f},
  };
  for (const Case& c : cases) {
    engine::RaycastHit hit;
    const bool found = engine::Physics::Raycast(down, c.maxDistance, hit, c.filter);
    EXPECT_EQ(found ? hit.collider->gameObject().name() : "", c.expected) << c.filter;
    if (found) {
      EXPECT_FLOAT_EQ(hit.distance, c.distance);
    }
  }
}

TEST_F(PhysicsTest, RayInThePlaneTracesOutlines) {
  Circle("Round", {5, 0, 0}, 1.0f);
  auto* box = engine::CreateGameObject("Square");
  box->transform().localPosition = {0, 5, 0};
  // Turned by 45 degrees, the square points a corner at the origin, sqrt(2) from its own centre;
  // unturned, its face would be hit at distance 4.
  box->transform().localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
  box->AddComponent<engine::BoxCollider>().size = {2.0f, 2.0f};
  struct Case {
    glm::vec3 direction;
    std::string expected;
    float distance;
  };
  const Case cases[] = {
      {{1, 0, 0}, "Round", 4.0f},
      {{0, 2, 0}, "Square", 5.0f - std::sqrt(2.0f)},  // corner first; direction need not be unit
      {{-1, 0, 0}, "", 0.0f},
  };
  for (const Case& c : cases) {
    engine::RaycastHit hit;
    const bool found = engine::Physics::Raycast({{0, 0, 0}, c.direction}, 100.0f, hit);
    EXPECT_EQ(found ? hit.collider->gameObject().name() : "", c.expected);
    if (found) {
      EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    }
  }
}

TEST_F(PhysicsTest, PointerHitsSolidsBeforeTriggersAtTheSameDepth) {
  engine::CreateGameObject("Camera")->AddComponent<engine::Camera>();
  auto* node = Circle("Node", {0, 0, 0}, 1.0f);
  node->GetComponent<engine::Collider>()->isTrigger = true;
  // Made after the node and in the same place, so a list in creation order would put the trigger
  // first and fail.
  Circle("Creature", {0, 0, 0}, 0.5f);
  engine::WorldPointerRaycaster raycaster;
  std::vector<engine::RaycastHit2D> hits;
  raycaster.Raycast({270, 480}, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object->name(), "Creature");
  EXPECT_EQ(hits[1].object->name(), "Node");
}

// Overlap rules for the shape pairs.
TEST(WorldShapeTest, OverlapTable) {
  using engine::WorldShape;
  const float h = std::sqrt(0.5f);
  const WorldShape unitBox = WorldShape::Box({0, 0}, 0, {0.5f, 0.5f}, {1, 0}, {0, 1});
  const WorldShape diamond = WorldShape::Box({0, 0}, 0, {0.5f, 0.5f}, {h, h}, {-h, h});  // turned 45 degrees
  struct Case {
    const char* name;
    WorldShape a, b;
    bool overlap;
  };
  // The circle off the corner is 0.566 from (0.5, 0.5), more than its radius. The reaching
  // diamond's left corner is at 1.1 - 0.707 = 0.393, inside the box. The last diamond starts at
  // 1.2 - 0.707 = 0.493 and so overlaps the box on both x and y; only along the diagonal, where it
  // starts at 1.197 and the box ends at 0.707, are they apart.
  const Case cases[] = {
      {"circles apart", WorldShape::Circle({0, 0}, 0, 1), WorldShape::Circle({2.01f, 0}, 0, 1), false},
      {"circles touching", WorldShape::Circle({0, 0}, 0, 1), WorldShape::Circle({2, 0}, 0, 1), false},
      {"circles crossing", WorldShape::Circle({0, 0}, 0, 1), WorldShape::Circle({1.9f, 0}, 0, 1), true},
      {"circle off a box corner", unitBox, WorldShape::Circle({0.9f, 0.9f}, 0, 0.5f), false},
      {"circle on a box face", unitBox, WorldShape::Circle({0.9f, 0.0f}, 0, 0.5f), true},
      {"circle inside a box", unitBox, WorldShape::Circle({0.1f, 0.1f}, 0, 0.1f), true},
      {"circle beside a diamond's corner", diamond, WorldShape::Circle({0.75f, 0.75f}, 0, 0.3f), false},
      {"boxes side by side", unitBox, WorldShape::Box({1, 0}, 0, {0.5f, 0.5f}, {1, 0}, {0, 1}), false},
      {"diamond reaching into a box", WorldShape::Box({1.1f, 0}, 0, {0.5f, 0.5f}, {h, h}, {-h, h}), unitBox, true},
      {"diamond clear of a box corner", WorldShape::Box({1.2f, 1.2f}, 0, {0.5f, 0.5f}, {h, h}, {-h, h}), unitBox,
       false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::Overlap(c.a, c.b), c.overlap) << c.name;
    EXPECT_EQ(engine::Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
  }
}

TEST(WorldShapeTest, PenetrationPointsFromFirstToSecond) {
  using engine::WorldShape;
  const WorldShape ground = WorldShape::Box({0, 0}, 0, {5, 0.5f}, {1, 0}, {0, 1});
  engine::Penetration pen;
  // The ground's top is at 0.5 and the circle's lowest point at 0.8 - 0.5 = 0.3, so the depth is
  // 0.2 and the normal points up, from ground to circle. Swapping the arguments flips it.
  ASSERT_TRUE(engine::Overlap(ground, WorldShape::Circle({1, 0.8f}, 0, 0.5f), &pen));
  EXPECT_NEAR(pen.normal.x, 0.0f, 1e-5f);
  EXPECT_NEAR(pen.normal.y, 1.0f, 1e-5f);
  EXPECT_NEAR(pen.depth, 0.2f, 1e-5f);
  ASSERT_TRUE(engine::Overlap(WorldShape::Circle({1, 0.8f}, 0, 0.5f), ground, &pen));
  EXPECT_NEAR(pen.normal.y, -1.0f, 1e-5f);
}

}  // namespace
