/*
 * Plays out what happens to reminders after the game quits, with the real game, the real reminder
 * program and a private D-Bus session. The fixture starts the bus, then the recording service, and
 * hands settings to the child processes through environment variables, which must be set before
 * the process that reads them starts. The tests then follow three traces: the schedule in the data
 * folder, the lock held by the reminder process, and the service's record of calls. A time scale
 * shrinks days to seconds, so the waits and limits in the tests depend on it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "child_process.h"
#include "notify/notification_handler.h"
#include "platform/file_lock.h"
#include "platform/notifications/reminder_schedule.h"

namespace reminder_tests {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Titles no program may read as anything but text.
const std::vector<std::string> kHostileTitles = {
    "It's \"done\"; rm -rf ~ && echo pwned",
    "$HOME `id` $(id) %s %n",
    "line one\nline two",
    "--help",
};

// Milliseconds on the same clock as the service's "atMs", so that times from the two processes can
// be compared.
long long WallMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A session bus of the test's own with a notification service that writes down every call.
class ReminderEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep runs that happen at the same time out of each other's
    // folders.
    root_ = fs::temp_directory_path() / ("brimvale-reminder-e2e-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "data");
    // The game gets a copy of the assets because its notification file is overwritten next.
    fs::copy(BRIMVALE_ASSETS_DIR, root_ / "assets", fs::copy_options::recursive);
    std::ofstream(root_ / "assets" / "data" / "NotificationData.json")
        << nlohmann::json{{"Notifications", kHostileTitles}}.dump(2);

    bus_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--print-address=1"}, root_ / "bus.txt");
    // With --print-address=1 the daemon writes its address to standard output, which ChildProcess
    // sends to this file.
    const std::string address = WaitForFirstLine(root_ / "bus.txt", 10.0);
    ASSERT_FALSE(address.empty()) << "dbus-daemon gave no address";
    // Must come before the service and the game start: they inherit this address, and would
    // otherwise look for the bus of the user's own session.
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    setenv("BRIMVALE_REMINDERS", "process", 1);
    setenv("BRIMVALE_REMINDER_PROGRAM", BRIMVALE_REMINDER_PROGRAM_BUILT, 1);
    setenv("BRIMVALE_ASSETS", (root_ / "assets").c_str(), 1);

    service_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{RECORDING_NOTIFICATION_SERVICE, Records().string()}, root_ / "service.log");
    // The service writes this once it owns the name; a game started earlier could send a
    // notification nobody records.
    ASSERT_EQ(WaitForFirstLine(root_ / "notifications.jsonl.ready", 10.0), "ready");
  }

  void TearDown() override {
    // A reminder process left behind must not outlive the test's bus.
    platform::ReminderSchedule(root_ / "data").Update([](auto& reminders) { reminders.clear(); });
    // The service goes before the bus it is connected to.
    service_.reset();
    bus_.reset();
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("BRIMVALE_REMINDER_TIME_SCALE");
    std::error_code ignored;
    // A failed test keeps its folder, with the logs and records, for looking into.
    if (!HasFailure()) fs::remove_all(root_, ignored);
  }

  fs::path Records() const { return root_ / "notifications.jsonl"; }

  std::vector<nlohmann::json> Recorded() const {
    std::vector<nlohmann::json> records;
    std::ifstream in(Records());
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) records.push_back(nlohmann::json::parse(line));
    return records;
  }

  // The real game, headless, over the test's data folder, at 14:10 on its clock.
  std::unique_ptr<ChildProcess> StartGame(const std::string& log, const std::vector<std::string>& more = {}) {
    std::vector<std::string> argv = {BRIMVALE_GAME_PROGRAM, "--headless", "--seed", "7", "--data-dir",
                                     (root_ / "data").string(), "--clock", "2026-06-10T14:10:00",
                                     "--backend", "http://127.0.0.1:9"};
    argv.insert(argv.end(), more.begin(), more.end());
    auto game = std::make_unique<ChildProcess>(argv, root_ / log);
    // EXPECT rather than ASSERT, as a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(game->Started());
    return game;
  }
  // A short run that quits by itself; returns once it has exited.
  void RunGame(const std::string& log) {
    auto game = StartGame(log, {"--frames", "30"});
    ASSERT_EQ(game->WaitForExit(120.0), 0) << "see " << (root_ / log);
  }

  bool ReminderProcessRuns() const {
    // The reminder process counts as running while its lock cannot be had. A lock the probe does
    // get belongs to a temporary, which ends with this statement.
    return !platform::FileLock::TryExclusive(platform::ReminderSchedule(root_ / "data").ProcessLockFile()).Held();
  }

  template <class Predicate>
  static bool WaitFor(double seconds, Predicate done) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One last look, so that a condition met during the final sleep is not reported as a timeout.
    return done();
  }

  fs::path root_;
  std::unique_ptr<ChildProcess> bus_;
  std::unique_ptr<ChildProcess> service_;
};

TEST_F(ReminderEndToEnd, TheRemindersOfAQuitAreShownAfterTheGameHasExited) {
  // A day in four seconds: 14:10 gives 4, 8 ... 20 s, time enough for a loaded machine to end the game.
  setenv("BRIMVALE_REMINDER_TIME_SCALE", "21600", 1);
  RunGame("game.log");
  const long long exitedMs = WallMs();
  // Five reminders are drawn from four titles, so at least one title repeats; the checks below ask
  // only that each is a known one.
  ASSERT_TRUE(WaitFor(60.0, [&] { return Recorded().size() >= 5; })) << Recorded().size() << " shown";
  ASSERT_TRUE(WaitFor(10.0, [&] { return !ReminderProcessRuns(); })) << "the reminder process ends when all are shown";

  const auto records = Recorded();
  ASSERT_EQ(records.size(), 5u);
  const std::set<std::string> titles(kHostileTitles.begin(), kHostileTitles.end());
  for (const auto& record : records) {
    EXPECT_TRUE(titles.count(record["summary"].get<std::string>())) << record.dump();
    EXPECT_EQ(record["body"], brimvale::NotificationHandler::kMessage);
    EXPECT_EQ(record["app"], "Brimvale");
    // exitedMs is read only after WaitForExit notices the exit, so it can lie a little after the
    // real one; 100 ms allows for that.
    EXPECT_GT(record["atMs"].get<long long>(), exitedMs - 100) << "shown while the game was still running";
  }
  // Four gaps of 4 s make 16 s; the limit of 12 s leaves room for late delivery on a busy machine.
  EXPECT_GE(records.back()["atMs"].get<long long>() - records.front()["atMs"].get<long long>(), 12000)
      << "five days apart, scaled: about 16 s from the first to the last";
  EXPECT_TRUE(platform::ReminderSchedule(root_ / "data").Read().empty());
}

TEST_F(ReminderEndToEnd, NoReminderIsShownOnceTheGameCameBackAndCancelledThem) {
  // 86400 s a day divided by 7200 makes 12 s, the time the game has to come back and cancel.
  setenv("BRIMVALE_REMINDER_TIME_SCALE", "7200", 1);  // the first reminder 12 s after the quit
  RunGame("first.log");
  const auto quitAt = Clock::now();
  ASSERT_EQ(platform::ReminderSchedule(root_ / "data").Read().size(), 5u);
  ASSERT_TRUE(WaitFor(5.0, [&] { return ReminderProcessRuns(); })) << "no reminder process after the quit";

  // The player comes back and stays: the game runs on while the reminders would have fired.
  auto game = StartGame("second.log");
  ASSERT_TRUE(WaitFor(20.0, [&] { return platform::ReminderSchedule(root_ / "data").Read().empty(); }))
      << "the returning game did not cancel the reminders";
  // At 12 s the first reminder would fire anyway, so a slower return would prove nothing about
  // cancelling.
  EXPECT_LT(Clock::now() - quitAt, std::chrono::seconds(11)) << "the game came back too late for this test to tell";
  EXPECT_TRUE(WaitFor(10.0, [&] { return !ReminderProcessRuns(); })) << "the reminder process ends with nothing left";

  // Waits until 2 s after the first reminder would have been due.
  std::this_thread::sleep_until(quitAt + std::chrono::seconds(14));
  const auto shown = Recorded();
  // The streamed message is evaluated only on failure, when there is a first record to print.
  EXPECT_TRUE(shown.empty()) << shown.front().dump();
  game.reset();  // quitting now schedules again; the teardown clears that
}

}  // namespace
}  // namespace reminder_tests
