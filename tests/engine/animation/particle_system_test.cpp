/*
 * Runs particle systems in a seeded test world and checks counts, colours, positions and the
 * stopped signal as time is stepped. Most tests share one burst effect, created inactive, set up
 * and then activated, because enabling the object is what starts play. Play ends when emission is
 * over and the last particle has died, or at once through Stop(true). Hiding the object also ends
 * it, but without a signal.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/particles/particle_system.h"
#include "support/test_world.h"

namespace {

using engine::ParticleSystem;
using testing_support::TestWorld;

ParticleSystem& MakeBurst(engine::GameObject*& object) {
  // Created inactive so that the settings below are in place before play begins; the caller
  // activates the object.
  object = engine::CreateGameObject("Sparks", nullptr, false);
  auto& ps = object->AddComponent<ParticleSystem>();
  ps.bursts = {{0.0f, 12}, {0.2f, 4}};
  ps.duration = 0.5f;
  ps.startLifetime = {0.4f, 0.8f};
  ps.startSpeed = {1.0f, 3.0f};
  ps.startColor = {1.0f, 0.5f, 0.0f, 0.8f};
  ps.gravity = {0.0f, -2.0f, 0.0f};
  ps.shape = engine::EmissionShape::Circle;
  ps.shapeRadius = 0.3f;
  return ps;
}

TEST(ParticleSystemTest, BurstPlaysOutFallsToZeroAndReportsStopOnce) {
  TestWorld world;
  engine::GameObject* object = nullptr;
  ParticleSystem& ps = MakeBurst(object);
  int stops = 0;
  auto sub = ps.stopped.Connect([&] { ++stops; });
  object->SetActive(true);  // plays on enable
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 12u);
  for (const auto& p : ps.particles()) EXPECT_FLOAT_EQ(p.color.a, 0.8f) << "own start alpha";
  world.Step(0.25);
  // 12 from the first burst and 4 from the one at 0.2 s; the shortest life is 0.4 s, so none has
  // died yet.
  EXPECT_EQ(ps.particleCount(), 16u);
  const float alpha = ps.particles().front().color.a;
  EXPECT_LT(alpha, 0.8f);
  // The last particles are born at 0.2 s and live 0.8 s at most, so the effect is empty after
  // about 1 s.
  world.Step(2.0);
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_TRUE(ps.isStopped());
  EXPECT_EQ(stops, 1);
  world.Step(1.0);
  EXPECT_EQ(stops, 1);
  ps.Play();
  world.Step(2.0);
  EXPECT_EQ(stops, 2) << "once per play";
}

TEST(ParticleSystemTest, StopAndClearEndsAtOnceButHidingSaysNothing) {
  TestWorld world;
  engine::GameObject* object = nullptr;
  ParticleSystem& ps = MakeBurst(object);
  ps.loop = true;
  int stops = 0;
  auto sub = ps.stopped.Connect([&] { ++stops; });
  object->SetActive(true);
  // Six times the 0.5 s duration, so without looping nothing would be left.
  world.Step(3.0);
  EXPECT_TRUE(ps.isPlaying()) << "a loop keeps going";
  EXPECT_GT(ps.particleCount(), 0u);
  ps.Stop(true);
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_EQ(stops, 1);

  ps.Play();
  // Hiding right after Play stops the system, yet the count stays at the 1 that Stop(true) gave.
  object->SetActive(false);
  EXPECT_TRUE(ps.isStopped());
  EXPECT_EQ(stops, 1);
}

TEST(ParticleSystemTest, StoppedHandlerMayHideTheEffect) {
  TestWorld world;
  engine::GameObject* object = nullptr;
  ParticleSystem& ps = MakeBurst(object);
  // The handler deactivates the object while the system is still reporting its own stop, so the
  // system must cope with being disabled inside that call.
  auto sub = ps.stopped.Connect([&] { object->SetActive(false); });  // as a pool takes it back
  object->SetActive(true);
  world.Step(2.0);
  EXPECT_FALSE(object->activeSelf());
  object->SetActive(true);
  EXPECT_EQ(ps.particleCount(), 12u);
}

TEST(ParticleSystemTest, SameSeedGivesTheSameParticles) {
  auto run = [](std::uint64_t seed) {
    // A fresh world for each run, so the seed is the only thing that differs.
    TestWorld world(seed);
    engine::GameObject* object = nullptr;
    ParticleSystem& ps = MakeBurst(object);
    object->SetActive(true);
    // Late enough for both bursts, so the comparison covers 16 particles.
    world.Step(0.3);
    std::vector<glm::vec4> out;
    for (const auto& p : ps.particles()) out.emplace_back(p.position, p.size);
    return out;
  };
  const auto first = run(7);
  EXPECT_EQ(first, run(7));
  EXPECT_NE(first, run(8));
}

TEST(ParticleSystemTest, GravityAndLifetimeFollowGameTime) {
  TestWorld world;
  auto* object = engine::CreateGameObject("Drop", nullptr, false);
  auto& ps = object->AddComponent<ParticleSystem>();
  ps.bursts = {{0.0f, 1}};
  ps.startSpeed = {0.0f, 0.0f};
  ps.startLifetime = {1.0f, 1.0f};
  ps.gravity = {0.0f, -1.0f, 0.0f};
  object->SetActive(true);
  world.engine().clock().timeScale = 0.0f;
  // Five seconds would outlast the 1 s lifetime if particles aged in unscaled time.
  world.Step(5.0);
  ASSERT_EQ(ps.particleCount(), 1u);
  EXPECT_EQ(ps.particles()[0].position, glm::vec3(0.0f));
  world.engine().clock().timeScale = 1.0f;
  world.Step(0.5);
  ASSERT_EQ(ps.particleCount(), 1u);
  // Falling from rest for 0.5 s gives about -0.5 * 1 * 0.25 = -0.125; the looser bound leaves room
  // for the integration by frames.
  EXPECT_LT(ps.particles()[0].position.y, -0.1f);
  // Half of the life is over, so alpha is down to about half; the tolerance covers roughly one
  // frame of 1/60 s.
  EXPECT_NEAR(ps.particles()[0].color.a, 0.5f, 0.02f);
}

}  // namespace
