/*
 * Checks three helpers in a simulated world: a one-shot timer, a schedule of delayed actions and a
 * pool of reusable objects. Tests set a helper up, step frames or seconds, then look at counters,
 * remaining time or the objects in the scene. Whether a clock follows the time scale or real time
 * is tested by setting the scale to zero while the world keeps stepping.
 */
#include <gtest/gtest.h>

#include "core/event_schedule.h"
#include "core/object_pool.h"
#include "core/set_timer.h"
#include "engine/engine.h"
#include "support/test_world.h"

namespace {

using testing_support::TestWorld;
using vorn::general::EventSchedule;
using vorn::general::ObjectPool;
using vorn::general::SetTimer;

class CoreUtilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.RegisterScene(0, "Field", [](engine::Scene&) {});
    world.RegisterScene(1, "Battle", [](engine::Scene&) {});
    world.LoadScene(0);
  }
  TestWorld world;
};

// No duration is set, so it is zero. Activation itself does not raise the event; the next frame
// does, and later frames do not repeat it.
TEST_F(CoreUtilityTest, TimerWithDurationZeroCompletesInTheNextFrame) {
  SetTimer* timer = SetTimer::CreateTimerInScene("t");
  world.StepFrame();
  int done = 0;
  auto sub = timer->TimerCompleteAction.Connect([&] { ++done; });
  timer->ActivateTimer(true);
  EXPECT_EQ(done, 0);
  world.StepFrame();
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(timer->TimerIsActive);
  world.StepFrames(3);
  EXPECT_EQ(done, 1) << "runs once per activation";
}

// About one second is left when the pause begins, and five paused seconds do not reduce it. The
// last step of 1.1 s finishes the timer although the time scale is zero.
TEST_F(CoreUtilityTest, PausedTimerKeepsItsRemainingTimeAndRunsOnRealTime) {
  SetTimer* timer = SetTimer::CreateTimerInScene();
  timer->SetTimerDuration(2.0f);
  timer->ActivateTimer(true);
  world.Step(1.0);
  timer->IsPaused = true;
  const float remaining = timer->TimeRemaining;
  world.Step(5.0);
  EXPECT_FLOAT_EQ(timer->TimeRemaining, remaining);
  timer->IsPaused = false;
  engine::Time::SetTimeScale(0.0f);
  world.Step(1.1);
  EXPECT_FALSE(timer->TimerIsActive) << "the time scale does not hold a real-time timer";
}

TEST_F(CoreUtilityTest, DeactivatingStopsWithoutRaisingTheEvent) {
  SetTimer* timer = SetTimer::CreateTimerInScene();
  timer->SetTimerDuration(0.5f);
  int done = 0;
  auto sub = timer->TimerCompleteAction.Connect([&] { ++done; });
  timer->ActivateTimer(true);
  world.Step(0.2);
  timer->ActivateTimer(false);
  world.Step(1.0);
  EXPECT_EQ(done, 0);
  EXPECT_FLOAT_EQ(timer->TimeRemaining, 0.0f);
}

TEST_F(CoreUtilityTest, StartTimerCallsBackOnceAndRemovesItsObject) {
  int calls = 0;
  SetTimer::StartTimer(0.5f, [&] { ++calls; });
  ASSERT_EQ(world.engine().activeScene()->rootCount(), 1u);
  EXPECT_EQ(world.engine().activeScene()->rootObjects()[0]->name(), "Timer 0.5s");
  world.Step(0.6);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(world.engine().activeScene()->rootCount(), 0u);
}

TEST_F(CoreUtilityTest, TimerNames) {
  EXPECT_EQ(SetTimer::DefaultTimerName(0.5f), "Timer 0.5s");
  EXPECT_EQ(SetTimer::DefaultTimerName(10.0f), "Timer 10s");
  EXPECT_EQ(SetTimer::DefaultTimerName(0.1f), "Timer 0.1s");
  EXPECT_EQ(SetTimer::DefaultTimerName(0.02f), "Timer 0.02s");
}

// Loading scene 1 removes the timer that belongs to scene 0 before its second is over. The last
// argument puts the other one in the persistent scene, where it outlives the change and removes
// its object after the callback.
TEST_F(CoreUtilityTest, SceneTimerDiesWithItsSceneButAPersistentOneCallsBack) {
  int sceneCalls = 0, keptCalls = 0;
  SetTimer::StartTimer(1.0f, [&] { ++sceneCalls; });
  SetTimer::StartTimer(1.0f, [&] { ++keptCalls; }, "Kept", true);
  world.LoadScene(1);
  world.Step(1.5);
  EXPECT_EQ(sceneCalls, 0);
  EXPECT_EQ(keptCalls, 1);
  EXPECT_EQ(world.engine().persistentScene().rootCount(), 0u);
}

// With the time scale at zero, two seconds let the real-time action run while the scaled one
// waits; it runs after the scale returns to 1. The zero-delay action waits for the next frame.
TEST_F(CoreUtilityTest, ScheduleRunsDueActionsOnTheirClocksNotInTheFrameTheyWereAdded) {
  auto* schedule = &engine::CreateGameObject("schedule")->AddComponent<EventSchedule>();
  world.StepFrame();
  std::vector<std::string> ran;
  schedule->AddAction([&] { ran.push_back("zero"); }, 0.0f, true);
  schedule->AddAction([&] { ran.push_back("scaled 1s"); }, 1.0f, true);
  schedule->AddAction([&] { ran.push_back("real 1s"); }, 1.0f, false);
  // An empty action is accepted, adds nothing to the list and is gone from the schedule by the
  // end.
  schedule->AddAction(nullptr, 0.0f, false);
  EXPECT_TRUE(ran.empty());
  world.StepFrame();
  EXPECT_EQ(ran, (std::vector<std::string>{"zero"}));
  engine::Time::SetTimeScale(0.0f);
  world.Step(2.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"zero", "real 1s"}));
  engine::Time::SetTimeScale(1.0f);
  world.Step(1.0);
  EXPECT_EQ(ran.back(), "scaled 1s");
  EXPECT_TRUE(schedule->schedule.empty());
}

engine::GameObject* MakeSpark(engine::GameObject* parent) { return engine::CreateGameObject("spark", parent, false); }

// Two copies are prepared and three are taken, so the third is made on demand. Returning all three
// leaves the pool with three, one more than it started with. Copies carry the pool id as their
// name, not the "spark" given by the factory.
TEST_F(CoreUtilityTest, PoolHandsOutCopiesMakesMoreWhenEmptyAndGrowsOnReturn) {
  auto* poolObject = engine::CreateGameObject("pool", nullptr, false);
  auto& pool = poolObject->AddComponent<ObjectPool>();
  pool.objectsToPool = {{"MergeParticles", MakeSpark, 2}};
  // The object was created inactive so that the list could be filled first; the copies are counted
  // right after activation.
  poolObject->SetActive(true);
  ASSERT_EQ(ObjectPool::Instance(), &pool);
  EXPECT_EQ(pool.PooledCount("MergeParticles"), 2u);
  EXPECT_EQ(poolObject->childCount(), 2u);
  EXPECT_EQ(poolObject->GetChild(0)->name(), "MergeParticles");
  EXPECT_FALSE(poolObject->GetChild(0)->activeSelf());

  std::vector<engine::GameObject*> taken;
  for (int i = 0; i < 3; ++i) taken.push_back(pool.GetFromPool("MergeParticles"));
  EXPECT_TRUE(taken[0]->activeSelf());
  EXPECT_EQ(taken[0]->parent(), nullptr) << "pooled copies leave the pool";
  EXPECT_EQ(taken[2]->parent(), poolObject) << "a fresh copy stays under the pool";
  for (auto* o : taken) pool.ReturnToPool(o);
  EXPECT_EQ(pool.PooledCount("MergeParticles"), 3u);
  EXPECT_FALSE(taken[0]->activeSelf());
  EXPECT_EQ(taken[0]->parent(), poolObject);
}

// The pool's one copy is destroyed behind its back, and the request still yields an active object
// with the right name.
TEST_F(CoreUtilityTest, PooledCopyDestroyedMeanwhileIsReplacedSilently) {
  auto* poolObject = engine::CreateGameObject("pool", nullptr, false);
  auto& pool = poolObject->AddComponent<ObjectPool>();
  pool.objectsToPool = {{"SellParticles", MakeSpark, 1}};
  poolObject->SetActive(true);
  engine::Destroy(poolObject->GetChild(0));
  world.StepFrame();
  engine::GameObject* fresh = pool.GetFromPool("SellParticles");
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->activeSelf());
  EXPECT_EQ(fresh->name(), "SellParticles");
}

TEST_F(CoreUtilityTest, UnknownPoolIdIsLoggedAndGivesNothing) {
  auto& pool = engine::CreateGameObject("pool")->AddComponent<ObjectPool>();
  EXPECT_EQ(pool.GetFromPool("Nope"), nullptr);
  EXPECT_TRUE(world.LogContains("Object does not exist"));
}

// The weak reference is already empty without a frame being stepped, and the first pool remains
// the instance.
TEST_F(CoreUtilityTest, SecondPoolDestroysItself) {
  auto& first = engine::CreateGameObject("pool")->AddComponent<ObjectPool>();
  auto& second = engine::CreateGameObject("pool2")->AddComponent<ObjectPool>();
  engine::Ref<ObjectPool> secondRef(&second);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(ObjectPool::Instance(), &first);
}

}  // namespace
