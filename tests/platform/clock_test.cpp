#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/preferences_store.h"
#include "platform/tamper_resistant_clock.h"
#include "support/test_world.h"

namespace {

using platform::TamperResistantClock;

// A device whose clocks the test sets by hand; a "run" is one clock object on the same store.
struct FakeDevice {
  double wall = 1'700'000'000.0;
  double monotonic = 500.0;
  std::string boot = "boot-a";

  // Real time passes: both clocks move.
  void Pass(double seconds) {
    wall += seconds;
    monotonic += seconds;
  }
  void Reboot(std::string newBoot, double monotonicAfter = 12.0) {
    boot = std::move(newBoot);
    monotonic = monotonicAfter;
  }

  TamperResistantClock::Sources Sources() {
    return {[this] { return wall; }, [this] { return monotonic; }, [this] { return boot; }};
  }
};

class ClockTest : public ::testing::Test {
 protected:
  testing_support::TestWorld world;
  FakeDevice device;
  platform::PreferencesStore store{world.dataDir() / "clock_prefs.sqlite"};

  std::unique_ptr<TamperResistantClock> StartRun() { return std::make_unique<TamperResistantClock>(device.Sources(), &store); }
};

TEST_F(ClockTest, FollowsRealTimeAndIgnoresTheWallClockMovedWhileRunning) {
  auto clock = StartRun();
  const double start = clock->NowSeconds();
  EXPECT_DOUBLE_EQ(start, device.wall);  // a first run trusts the device
  device.Pass(30);
  EXPECT_DOUBLE_EQ(clock->NowSeconds() - start, 30.0);

  device.wall += 3 * 3600;  // the player sets the clock three hours ahead
  device.Pass(10);
  EXPECT_DOUBLE_EQ(clock->NowSeconds() - start, 40.0);
  EXPECT_EQ(clock->Offset(), 3 * 3600);

  device.wall -= 5 * 3600;  // and then far back
  EXPECT_DOUBLE_EQ(clock->NowSeconds() - start, 40.0);
}

TEST_F(ClockTest, TimeBetweenRunsOfOneBootIsRealTimeWhateverTheWallClockSays) {
  struct Case {
    const char* name;
    double realGap;
    double wallShift;  // on top of the real gap
  };
  const Case cases[] = {
      {"untouched", 600, 0},
      {"forward a day", 600, 86400},
      {"backward an hour", 600, -3600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store.Delete(TamperResistantClock::kStateKey);
    auto first = StartRun();
    const double stamp = first->NowSeconds();
    first->Persist();
    first.reset();  // the game quits

    device.Pass(c.realGap);
    device.wall += c.wallShift;
    auto second = StartRun();
    EXPECT_DOUBLE_EQ(second->NowSeconds() - stamp, c.realGap);
    device.wall -= c.wallShift;  // put it back for the next case
  }
}

TEST_F(ClockTest, AfterARebootTheWallClockCountsButKeepsTheOldCorrection) {
  auto first = StartRun();
  device.wall += 7200;  // set ahead while running: corrected by 7200 s from now on
  const double stamp = first->NowSeconds();
  first->Persist();
  first.reset();

  device.Reboot("boot-b");
  device.wall += 900;  // 15 real minutes while the device restarted
  auto second = StartRun();
  EXPECT_DOUBLE_EQ(second->NowSeconds() - stamp, 900.0);
  EXPECT_EQ(second->Offset(), 7200);
}

TEST_F(ClockTest, NeverGoesBehindTheLastTrustedTime) {
  auto first = StartRun();
  const double stamp = first->NowSeconds();
  first->Persist();
  first.reset();

  device.Reboot("boot-b");
  device.wall -= 86400;  // set a day back across the reboot
  auto second = StartRun();
  EXPECT_GE(second->NowSeconds() - stamp, 0.0);
  device.Pass(60);
  EXPECT_DOUBLE_EQ(second->NowSeconds() - stamp, 60.0);
}

TEST_F(ClockTest, ReadsPersistNowAndThenSoAQuitWithoutPersistLosesLittle) {
  auto first = StartRun();
  device.Pass(TamperResistantClock::kPersistInterval + 1);
  const double stamp = first->NowSeconds();  // this read stores the state
  first.reset();

  device.Reboot("boot-b");
  device.wall -= 3600;
  auto second = StartRun();
  EXPECT_DOUBLE_EQ(second->NowSeconds(), stamp);
}

TEST_F(ClockTest, UnreadableStoredStateFallsBackToTheDeviceClock) {
  store.Set(TamperResistantClock::kStateKey, "not json");
  auto clock = StartRun();
  EXPECT_DOUBLE_EQ(clock->NowSeconds(), device.wall);
  EXPECT_TRUE(world.LogContains("Stored clock state unreadable"));
}

TEST(ClockLocalTime, RoundTripsThroughTheLocalCalendar) {
  const platform::LocalDateTime moment{2024, 2, 29, 23, 59, 58};
  const double epoch = TamperResistantClock::ToEpochSeconds(moment);
  EXPECT_EQ(TamperResistantClock::ToLocal(epoch), moment);
  EXPECT_EQ(TamperResistantClock::ToLocal(epoch + 2), (platform::LocalDateTime{2024, 3, 1, 0, 0, 0}));
}

}  // namespace
