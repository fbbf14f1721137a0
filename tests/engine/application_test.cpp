/*
 * Runs the application loop to its end in several ways and checks how it stops: after a set number
 * of frames, on a termination signal, or on a quit event from a real window. The fixture loads a
 * scene whose listener writes quit and pause callbacks into fixture fields, which the tests read
 * once Run has returned. Headless runs use a fixed frame step, so their clocks can be compared
 * with exact numbers. The window test feeds SDL events from a second thread, since Run blocks the
 * first.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/application.h"
#include "engine/engine.h"
#include "support/test_world.h"

namespace {

using testing_support::TestWorld;

// Reports into memory owned by the test; both pointers must be set before a callback arrives.
struct QuitListener : engine::Component {
  int* quits = nullptr;
  std::vector<bool>* pauses = nullptr;
  void OnApplicationQuit() override { ++*quits; }
  void OnApplicationPause(bool paused) override { pauses->push_back(paused); }
};

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The builder runs when the scene loads and hands the listener pointers into this fixture.
    world.RegisterScene(0, "Test", [this](engine::Scene&) {
      auto& l = engine::CreateGameObject("listener")->AddComponent<QuitListener>();
      l.quits = &quits;
      l.pauses = &pauses;
    });
    world.LoadScene(0);
  }
  TestWorld world;
  int quits = 0;
  std::vector<bool> pauses;
};

TEST_F(ApplicationTest, HeadlessRunStopsAfterItsFramesAndRunsQuitHandlers) {
  engine::ApplicationOptions options;
  options.headless = true;
  options.frames = 120;
  engine::Application app(world.engine(), options);
  int appQuits = 0;
  auto sub = app.quitting.Connect([&] { ++appQuits; });
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.framesRun(), 120);
  // 120 frames of 1/60 s make 2 s, however long the run really took.
  EXPECT_NEAR(engine::Time::time(), 2.0, 1e-6) << "headless frames step 1/60 s";
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(appQuits, 1);
}

TEST_F(ApplicationTest, HeadlessSpeedScalesTheFrameClock) {
  engine::ApplicationOptions options;
  options.headless = true;
  options.frames = 60;
  options.speed = 10.0;
  engine::Application app(world.engine(), options);
  app.Run();
  // 60 frames of 1/60 s are 1 s, and speed 10 makes it 10 s on the real-time clock as well.
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 10.0, 1e-6);
}

TEST_F(ApplicationTest, TerminationSignalStopsTheLoopAndQuitHandlersStillRun) {
  struct Raiser : engine::Component {
    void OnUpdate() override {
      // raise runs the handler on this thread before it returns, so the request to stop is known
      // while frame 10 is still being updated.
      if (engine::Time::frameCount() == 10) std::raise(SIGTERM);
    }
  };
  engine::CreateGameObject("raiser")->AddComponent<Raiser>();
  engine::ApplicationOptions options;
  options.headless = true;
  // Must come before Run: by default SIGTERM would end the whole test process.
  engine::Application::InstallSignalHandlers();
  engine::Application app(world.engine(), options);
  app.Run();
  // The frame that raised the signal may still finish, hence 11 and not 10.
  EXPECT_LE(app.framesRun(), 11);
  EXPECT_EQ(quits, 1);
}

TEST_F(ApplicationTest, HeadlessScreenshotIsWrittenFromTheLastFrame) {
  engine::ApplicationOptions options;
  options.headless = true;
  options.frames = 5;
  options.screenshot = (world.dataDir() / "shot.png").string();
  engine::Application app(world.engine(), options);
  EXPECT_EQ(app.Run(), 0);
  ASSERT_TRUE(std::filesystem::exists(options.screenshot));
  // The size check rules out an empty file.
  EXPECT_GT(std::filesystem::file_size(options.screenshot), 100u);
}

// A real window on SDL's offscreen video driver: no display needed.
TEST_F(ApplicationTest, WindowPausesWhileMinimisedWaitsInsteadOfSpinningAndClosesCleanly) {
  // SDL reads this when its video starts, so it has to be set before Open.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
#if defined(__SANITIZE_ADDRESS__)
  // Leak checking skips what this thread allocates until the end of the test.
  __lsan::ScopedDisabler displayLibrariesKeepTheirAllocations;
#endif
  engine::ApplicationOptions options;
  engine::Application app(world.engine(), options);
  try {
    app.Open();
  } catch (const std::exception& e) {
    // Skipping here is possible because the driver thread does not exist yet.
    GTEST_SKIP() << "no SDL video driver here: " << e.what();
  }
  ASSERT_NE(app.window(), nullptr);
  const Uint32 windowId = SDL_GetWindowID(app.window());
  std::atomic<long> framesAtPause{-1}, framesAtResume{-1};
  std::thread driver([&] {
    auto push = [&](Uint8 windowEvent) {
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.windowID = windowId;
      e.window.event = windowEvent;
      SDL_PushEvent(&e);
    };
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    push(SDL_WINDOWEVENT_MINIMIZED);
    // Time for the loop to take the event and finish its current frame before the first count.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    framesAtPause = app.framesRun();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    framesAtResume = app.framesRun();
    push(SDL_WINDOWEVENT_RESTORED);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Without this event Run would not return and the join below would never be reached.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  app.Run();
  // Joined before the first ASSERT: an early return with the thread still joinable would terminate
  // the process.
  driver.join();
  ASSERT_GE(pauses.size(), 2u);
  EXPECT_TRUE(pauses.front());
  EXPECT_FALSE(pauses.back());
  for (std::size_t i = 1; i < pauses.size(); ++i) EXPECT_NE(pauses[i], pauses[i - 1]) << "pause and resume alternate";
  EXPECT_EQ(framesAtPause.load(), framesAtResume.load()) << "no frames run while minimised";
  EXPECT_GT(app.framesRun(), framesAtResume.load()) << "frames run again after restoring";
  EXPECT_EQ(quits, 1);
}

}  // namespace
