/*
 * Runs coroutines on components in a TestWorld and checks when they advance, pause and end. A test
 * starts a routine through its component, moves the clock by seconds with Step or by frames with
 * StepFrame and StepFrames, then reads what the routine left behind in a log or counter. The
 * engine's runningRoutines count shows whether a routine is really gone and not just idle. Two
 * tests at the end cover the Time clocks and RandomSource without the fixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "support/test_world.h"

namespace {

using testing_support::TestWorld;

class Runner : public engine::Component {
 public:
  std::vector<std::string> log;
  engine::Routine Sequence() {
    log.push_back("begin");
    co_await engine::WaitSeconds(1.25);
    log.push_back("after 1.25");
    co_await engine::WaitSeconds(0.5);
    log.push_back("after 0.5");
  }
  engine::Routine RealSequence() {
    co_await engine::WaitRealSeconds(1.0);
    log.push_back("real");
  }
  engine::Routine Nested() {
    log.push_back("outer");
    // Awaiting another routine holds this one until Inner has finished, so "inner" is logged
    // before "outer done".
    co_await Inner();
    log.push_back("outer done");
  }
  engine::Routine Inner() {
    co_await engine::NextFrame{};
    log.push_back("inner");
  }
  // It has no way out of its own, so it ends only when something stops it. The counter rises
  // before the wait, so the start itself already counts as one tick.
  engine::Routine Forever() {
    for (;;) {
      ++ticks;
      co_await engine::NextFrame{};
    }
  }
  int ticks = 0;
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scene's builder is empty; the runner is created only after the scene has been loaded.
    world.RegisterScene(0, "Test", [](engine::Scene&) {});
    world.LoadScene(0);
    runner = &engine::CreateGameObject("runner")->AddComponent<Runner>();
  }
  TestWorld world;
  Runner* runner = nullptr;
};

TEST_F(RoutineTest, RunsTopToBottomOnGameTime) {
  runner->StartRoutine(runner->Sequence());
  EXPECT_EQ(runner->log, (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
  // 1.2 seconds fall short of the 1.25 wait. The next 0.1 brings the total to 1.3 and passes it,
  // and 0.5 more passes the second wait.
  world.Step(1.2);
  EXPECT_EQ(runner->log.size(), 1u);
  world.Step(0.1);
  EXPECT_EQ(runner->log.back(), "after 1.25");
  world.Step(0.5);
  EXPECT_EQ(runner->log.back(), "after 0.5");
  EXPECT_EQ(world.engine().runningRoutines(), 0u);
}

TEST_F(RoutineTest, GameTimeWaitsStandStillAtTimeScaleZeroButRealTimeRuns) {
  runner->StartRoutine(runner->Sequence());
  runner->StartRoutine(runner->RealSequence());
  engine::Time::SetTimeScale(0.0f);
  const double gameBefore = engine::Time::time();
  world.Step(3.0);
  EXPECT_DOUBLE_EQ(engine::Time::time(), gameBefore);
  // The exact list also proves that "after 1.25" is missing, although 3 real seconds have gone by.
  EXPECT_EQ(runner->log, (std::vector<std::string>{"begin", "real"}));
  engine::Time::SetTimeScale(1.0f);
  // None of the 1.25 seconds was used up while the scale was zero, so the full wait has to pass
  // now.
  world.Step(1.3);
  EXPECT_EQ(runner->log.back(), "after 1.25");
}

TEST_F(RoutineTest, NestedRoutineRunsAsAStep) {
  runner->StartRoutine(runner->Nested());
  EXPECT_EQ(runner->log, (std::vector<std::string>{"outer"}));
  // A single frame is enough: Inner resumes and ends, and Nested goes on in the same frame without
  // a wait of its own.
  world.StepFrame();
  EXPECT_EQ(runner->log, (std::vector<std::string>{"outer", "inner", "outer done"}));
}

TEST_F(RoutineTest, StoppedWhenItsComponentIsDisabled) {
  runner->StartRoutine(runner->Forever());
  world.StepFrames(3);
  const int ticks = runner->ticks;
  runner->SetEnabled(false);
  world.StepFrames(3);
  EXPECT_EQ(runner->ticks, ticks);
  runner->SetEnabled(true);
  world.StepFrames(3);
  EXPECT_EQ(runner->ticks, ticks) << "re-enabling does not resume a stopped routine";
}

TEST_F(RoutineTest, StoppedWhenItsObjectIsDeactivatedOrDestroyed) {
  runner->StartRoutine(runner->Forever());
  world.StepFrames(2);
  runner->gameObject().SetActive(false);
  // Deactivation does not remove the routine at once; it is still counted until the next frame is
  // stepped.
  EXPECT_EQ(world.engine().runningRoutines(), 1u);
  world.StepFrame();
  EXPECT_EQ(world.engine().runningRoutines(), 0u);

  runner->gameObject().SetActive(true);
  // The earlier routine is already gone, so destruction is tested on a new one.
  runner->StartRoutine(runner->Forever());
  engine::Destroy(&runner->gameObject());
  world.StepFrames(2);
  EXPECT_EQ(world.engine().runningRoutines(), 0u);
}

TEST_F(RoutineTest, RoutineMayStopItselfThroughItsComponent) {
  struct SelfStopper : engine::Component {
    int steps = 0;
    engine::Routine Run() {
      for (;;) {
        // The routine is still running when it disables its component. It has to reach the
        // co_await below before its frame can be destroyed, because destroying a coroutine that is
        // not suspended is undefined behaviour.
        if (++steps == 3) SetEnabled(false);
        co_await engine::NextFrame{};
      }
    }
  };
  auto& stopper = engine::CreateGameObject("stopper")->AddComponent<SelfStopper>();
  stopper.StartRoutine(stopper.Run());
  world.StepFrames(6);
  // The start makes step 1 and the first two frames make steps 2 and 3; the other four frames add
  // nothing.
  EXPECT_EQ(stopper.steps, 3);
  EXPECT_EQ(world.engine().runningRoutines(), 0u);
}

TEST_F(RoutineTest, WaitUntilResumesWhenTheConditionHolds) {
  bool ready = false;
  struct Waiter : engine::Component {
    // A local struct cannot use the test's local variables, so it reaches the condition through a
    // pointer, which must be set before Run is started.
    bool* flag = nullptr;
    bool done = false;
    engine::Routine Run() {
      co_await engine::WaitUntil([this] { return *flag; });
      done = true;
    }
  };
  auto& waiter = engine::CreateGameObject("waiter")->AddComponent<Waiter>();
  waiter.flag = &ready;
  waiter.StartRoutine(waiter.Run());
  world.StepFrames(5);
  EXPECT_FALSE(waiter.done);
  ready = true;
  world.StepFrame();
  EXPECT_TRUE(waiter.done);
}

TEST_F(RoutineTest, AnErrorInARoutineIsLoggedAndEndsOnlyThatRoutine) {
  struct Faulty : engine::Component {
    engine::Routine Run() {
      // This wait makes the throw happen during a stepped frame and not inside StartRoutine.
      co_await engine::NextFrame{};
      throw std::runtime_error("bad step");
    }
  };
  auto& faulty = engine::CreateGameObject("faulty")->AddComponent<Faulty>();
  faulty.StartRoutine(faulty.Run());
  runner->StartRoutine(runner->Forever());
  world.StepFrames(2);
  EXPECT_TRUE(world.LogContains("bad step"));
  EXPECT_EQ(world.engine().runningRoutines(), 1u);
}

TEST(TimeTest, TimeScaleZeroStopsGameTimeButNotRealTime) {
  TestWorld world;
  world.Step(1.0);
  EXPECT_NEAR(engine::Time::time(), 1.0, 1e-9);
  engine::Time::SetTimeScale(0.0f);
  world.Step(2.0);
  EXPECT_NEAR(engine::Time::time(), 1.0, 1e-9);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.0f);
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 3.0, 1e-9);
  EXPECT_GT(engine::Time::unscaledDeltaTime(), 0.0f);
  engine::Time::SetTimeScale(2.0f);
  // At scale 2 one real second adds two game seconds: 1 + 0 + 2 = 3.
  world.Step(1.0);
  EXPECT_NEAR(engine::Time::time(), 3.0, 1e-6);
  // 1 + 2 + 1 seconds were stepped, so 240 frames means 60 a second, whatever the time scale.
  EXPECT_EQ(engine::Time::frameCount(), 240);
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHoldTheirBounds) {
  engine::RandomSource a(42), b(42);
  for (int i = 0; i < 1000; ++i) {
    const float v = a.Value();
    EXPECT_EQ(v, b.Value());
    EXPECT_GE(v, 0.0f);
    EXPECT_LT(v, 1.0f);
    const int r = a.Range(3, 7);
    // Each draw from a is repeated on b to keep the two in step; without it the next Value
    // comparison would read different places in the sequence.
    b.Range(3, 7);
    EXPECT_GE(r, 3);
    EXPECT_LT(r, 7) << "integer ranges exclude the maximum";
    const float f = a.Range(-1.0f, 1.0f);
    b.Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
  // Equal bounds give that value back, although the maximum is otherwise excluded.
  EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
