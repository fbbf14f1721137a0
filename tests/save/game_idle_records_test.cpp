/*
 * Follows the idle time record from saving to payout and display. The first test plays two whole
 * game runs over one data directory and checks what the second run credits for the gap between
 * them. The fixture tests skip the full save cycle and call the handler through a probe, once to
 * build a record from game state and then to apply stamped ones. The last test serializes a record
 * into remote account data and reads back the line made from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/serialization/serializer.h"
#include "economy/idle_time_manager.h"
#include "game_economy_records_support.h"
#include "game_record_probe.h"
#include "online/remote_user_serialized_data.h"
#include "online/readable_account_info.h"
#include "save/game/save_handler_idle_time.h"
#include "save/save_manager.h"
#include "ui/windows/ui_popup.h"

namespace {

using brimvale::ElementType;
using brimvale::IdleTimeManager;
using save_tests::DeviceClock;
using save_tests::GameRun;
using vorn::save::SaveDataIdleTime;
using vorn::save::SaveHandlerIdleTime;
using vorn::save::SerializableDateTime;
using IdleProbe = save_tests::HandlerProbe<SaveHandlerIdleTime>;

// The player saves, quits, and the game is started again later.
TEST(IdleTimeRecord, TheNextStartPaysForTheTimeThatReallyPassedWhateverTheDeviceClockSays) {
  struct Case {
    const char* name;
    double passed;
    double deviceClockSetForward;
    // Seconds; nothing for the idle cap of the running game.
    std::optional<double> storedTime;
  };
  // Ten days is 864000 seconds, beyond what the game pays out, so that row leaves the amount empty
  // and takes the cap from the running game.
  const Case cases[] = {
      {"twenty minutes away", 1200, 0, 1200.0},
      {"twenty minutes away, device clock a day ahead", 1200, 86400, 1200.0},
      {"no time away, device clock a day ahead", 0, 86400, 0.0},
      {"ten days away", 864000, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    save_tests::KeptDataDir dir("idle-records");
    DeviceClock clock;
    {
      // The inner scope ends this run before the clock moves, so the second run can learn of the
      // first only through the data directory.
      GameRun first(clock, dir.path());
      GameRun::Upgrades().UnlockElement(ElementType::Fire, true);  // idle income needs an element
      vorn::save::SaveManager::ProcessSave(false);
    }
    clock.Pass(c.passed);
    clock.SetForward(c.deviceClockSetForward);

    GameRun second(clock, dir.path());
    second.world().Step(0.5);  // the time away is handed out shortly after the start
    auto& away = GameRun::ReturnToGame();
    // The twenty minute rows expect the full 1200 seconds, which holds only while the cap is
    // larger. A lower cap stops the test here.
    ASSERT_LT(1200.0, away.idleTimeCap);
    // A stored 0.0 still counts as a value, so the row with no time away expects zero and not the
    // cap.
    const double expected = c.storedTime.value_or(away.idleTimeCap);
    EXPECT_DOUBLE_EQ(away.StoredTime(), expected);
    // The comparison is strict: an absence of exactly the short limit keeps the screen hidden.
    EXPECT_EQ(away.returnToGameScreen->gameObject().activeSelf(),
              expected > brimvale::ReturnToGameHandler::kShortAbsence);
  }
}

class IdleTimeRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { clock.InstallForThisRun(); }
  double Now() { return platform::TamperResistantClock::Shared().NowSeconds(); }
  static SaveDataIdleTime StampedAt(double epochSeconds) {
    SaveDataIdleTime data;
    data._serializableDateTime = SerializableDateTime(platform::TamperResistantClock::ToLocal(epochSeconds));
    return data;
  }

  testing_support::TestWorld world;
  DeviceClock clock;
  IdleProbe probe;
};

TEST_F(IdleTimeRecordTest, IsBuiltFromTheTamperResistantClockNotTheDeviceClock) {
  clock.SetForward(7200);
  const auto built = probe.GetSaveDataFromGameState();
  SerializableDateTime savedAt = built._serializableDateTime;
  // The stamp keeps whole seconds, hence the floor. Had the device clock been used, the result
  // would be 7200 seconds too high.
  EXPECT_EQ(platform::TamperResistantClock::ToEpochSeconds(savedAt.DateTime()), std::floor(Now()));
}

TEST_F(IdleTimeRecordTest, ApplyingItMakesTheTimeSinceTheStampPending) {
  struct Case {
    const char* name;
    double stampedSecondsAgo;
    double pending;
  };
  // A negative age puts the stamp after the present: Now() - (-300) is five minutes ahead, and the
  // pending time must be 0, not -300.
  const Case cases[] = {
      {"saved ten minutes ago", 600, 600},
      {"saved just now", 0, 0},
      {"stamped in the future", -300, 0},
  };
  for (const auto& c : cases) {
    // This value is static and outlives each row, so it is cleared to keep the 600 of the first
    // row out of the next.
    IdleTimeManager::TimeSinceAway = 0.0;
    probe.ApplyDataToGameState(StampedAt(Now() - c.stampedSecondsAgo));
    EXPECT_DOUBLE_EQ(IdleTimeManager::TimeSinceAway, c.pending) << c.name;
  }
}

// The account selection screen's line, in the culture the device is set to.
class LastSaveLine : public ::testing::Test {
 protected:
  void SetUp() override {
    // The text is copied because the setenv call below may invalidate the pointer from getenv. An
    // empty optional means the variable was unset, which TearDown restores by unsetting it.
    if (const char* set = std::getenv("LC_ALL")) previous_ = set;
    ::setenv("LC_ALL", "C", 1);
  }
  void TearDown() override {
    if (previous_)
      ::setenv("LC_ALL", previous_->c_str(), 1);
    else
      ::unsetenv("LC_ALL");
  }

 private:
  std::optional<std::string> previous_;
};

TEST_F(LastSaveLine, ShowsTheStoredTimeInTheGeneralDateFormat) {
  testing_support::TestWorld world;
  SaveDataIdleTime data;
  // Month 3 and day 5 differ, so a swapped order would show, and hour 14 tells a 24-hour format
  // from a 12-hour one.
  data._serializableDateTime = SerializableDateTime({2021, 3, 5, 14, 2, 9});
  vorn::online_services::RemoteUserSerializedData remote;
  remote.DataEntries[SaveHandlerIdleTime::Key] = vorn::serialization::Serializer::Serialize(data);
  vorn::online_services::ReadableAccountInfo info;
  IdleProbe probe;
  probe.DeserializeAndAddToReadableAccountInfo(remote, info);
  EXPECT_EQ(info.Get("Last Save"), "03/05/2021 14:02:09");
  EXPECT_EQ(info.Count(), 1u);
}

}  // namespace
