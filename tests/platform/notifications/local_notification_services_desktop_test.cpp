/*
 * Checks how desktop reminders reach the system: as one systemd timer per reminder when the user
 * manager answers, otherwise through a separate process that works from the schedule file. The
 * fixture's Machine only records commands, `run` into `calls` and `runQuietly` into `quietCalls`.
 * Tests set the flags first and then call Service(), which builds the service on first use. Stored
 * reminders are read back through a second ReminderSchedule on the same folder.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/file_lock.h"
#include "platform/notifications/local_notification_services_desktop.h"
#include "support/test_world.h"

namespace {

using platform::ProcessRunner;
using platform::ReminderCommands;
using vorn::local_notifications::LocalNotificationFromTimespan;
using vorn::local_notifications::LocalNotificationServicesDesktop;
using vorn::local_notifications::NotificationsEnabledState;
using Delivery = LocalNotificationServicesDesktop::Delivery;

// Quotes, shell operators, a variable, backticks, a line break and a printf directive: passing
// through a shell or a format string would change it.
const char* const kHostileTitle = "It's \"on\"; rm -rf ~ && echo $HOME `id`\nsecond line %s";

// A machine whose helper programs only write down how they were called.
class DesktopServiceTest : public ::testing::Test {
 protected:
  // The lambdas read the flags on each run, so a flag may still change once the service exists.
  // `choice` is copied here and must be set before the first Service() call.
  LocalNotificationServicesDesktop::Machine Machine() {
    LocalNotificationServicesDesktop::Machine machine;
    machine.notificationServiceAnswers = [this](std::string& why) {
      why = "test bus has none";
      return notificationServiceAnswers;
    };
    machine.run = [this](const std::vector<std::string>& argv) {
      calls.push_back(argv);
      ProcessRunner::Result result;
      result.started = true;
      const bool probe = argv == ReminderCommands::ProbeUserManager();
      const bool timer = argv.size() > 0 && argv[0] == "systemd-run";
      // Fails the probe when userManagerAnswers is false and systemd-run when timersStart is
      // false; other commands exit with 0. `started` stays true, so a failure looks like a program
      // that ran and refused.
      result.exitCode = (probe && !userManagerAnswers) || (timer && !timersStart) ? 1 : 0;
      return result;
    };
    machine.runQuietly = [this](const std::vector<std::string>& argv) {
      quietCalls.push_back(argv);
      ProcessRunner::Result result;
      result.started = true;
      result.exitCode = 0;
      return result;
    };
    machine.scheduleDirectory = world_.dataDir();
    machine.reminderProgram = "/usr/libexec/brimvale/brimvale-reminder";
    machine.choice = choice;
    return machine;
  }

  // Built late so that a test can set the flags before the service looks at the machine.
  // `completed` is checked right after Initialize, so the callback has to run inside that call.
  LocalNotificationServicesDesktop& Service() {
    if (!service_) {
      service_ = std::make_unique<LocalNotificationServicesDesktop>(Machine());
      bool completed = false;
      service_->Initialize([&] { completed = true; });
      EXPECT_TRUE(completed);
    }
    return *service_;
  }

  platform::ReminderSchedule Schedule() { return platform::ReminderSchedule(world_.dataDir()); }

  bool notificationServiceAnswers = true;
  bool userManagerAnswers = true;
  bool timersStart = true;
  std::string choice;
  std::vector<std::vector<std::string>> calls;
  std::vector<std::vector<std::string>> quietCalls;
  testing_support::TestWorld world_;

 private:
  std::unique_ptr<LocalNotificationServicesDesktop> service_;
};

TEST_F(DesktopServiceTest, WithoutANotificationServiceItSaysSoOnceAndSchedulesNothing) {
  notificationServiceAnswers = false;
  auto& service = Service();
  EXPECT_EQ(service.NotificationsEnabled(), NotificationsEnabledState::Disabled);
  service.ScheduleLocalNotification(LocalNotificationFromTimespan(60, 1, "t", "m"));
  service.ScheduleLocalNotification(LocalNotificationFromTimespan(60, 2, "t", "m"));
  EXPECT_TRUE(Schedule().Read().empty());
  // The user manager is not even probed when there is no notification service.
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(quietCalls.empty());
  const auto lines = world_.LogLines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("No desktop notification service") != std::string::npos; }),
            1);
}

TEST_F(DesktopServiceTest, SwitchedOffByTheEnvironmentItNeverLooksFurther) {
  choice = "off";
  EXPECT_EQ(Service().NotificationsEnabled(), NotificationsEnabledState::Disabled);
  EXPECT_TRUE(calls.empty());
}

TEST_F(DesktopServiceTest, WithTheUserManagerEachReminderIsATimerNamedAfterItsId) {
  auto& service = Service();
  ASSERT_EQ(service.delivery(), Delivery::UserTimers);
  EXPECT_EQ(service.NotificationsEnabled(), NotificationsEnabledState::Enabled);
  // Drops the probe that Initialize ran, leaving only what scheduling does.
  calls.clear();
  service.ScheduleLocalNotification(LocalNotificationFromTimespan(3600, 3, kHostileTitle, "Come back!"));
  ReminderCommands commands{"/usr/libexec/brimvale/brimvale-reminder", world_.dataDir()};
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], commands.StopTimer(3)) << "a pending reminder under the id is replaced";
  EXPECT_EQ(calls[1], commands.StartTimer(3, 3600));
  const auto& timer = calls[1];
  EXPECT_NE(std::find(timer.begin(), timer.end(), "--unit=brimvale-reminder-3"), timer.end());
  EXPECT_NE(std::find(timer.begin(), timer.end(), "--on-active=3600s"), timer.end());
  // The timer is made from the id and the delay, while the title goes into the schedule file, so
  // no argument may hold a piece of it.
  for (const auto& argument : timer) EXPECT_EQ(argument.find("rm -rf"), std::string::npos) << argument;
  const auto stored = Schedule().Read();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].title, kHostileTitle);
  EXPECT_EQ(stored[0].message, "Come back!");
  EXPECT_TRUE(quietCalls.empty()) << "no reminder process beside the timers";
}

TEST_F(DesktopServiceTest, CancellingStopsExactlyThePendingTimers) {
  auto& service = Service();
  service.ScheduleLocalNotification(LocalNotificationFromTimespan(60, 2, "t", "m"));
  calls.clear();
  // Six ids are cancelled but only 2 is pending; the other five must not produce a command.
  for (int id = 0; id <= 5; ++id) service.CancelLocalNotification(id);
  ReminderCommands commands{"/usr/libexec/brimvale/brimvale-reminder", world_.dataDir()};
  EXPECT_EQ(calls, (std::vector<std::vector<std::string>>{commands.StopTimer(2)}));
  EXPECT_TRUE(Schedule().Read().empty());
}

TEST_F(DesktopServiceTest, WithoutTheUserManagerTheReminderProcessWorksThroughTheFile) {
  userManagerAnswers = false;
  auto& service = Service();
  ASSERT_EQ(service.delivery(), Delivery::ReminderProcess);
  service.ScheduleLocalNotification(LocalNotificationFromTimespan(100, 1, kHostileTitle, "m"));
  // Scheduled second but due 50 seconds sooner, so it has to come first when the file is read.
  service.ScheduleLocalNotification(LocalNotificationFromTimespan(50, 0, "zero", "m"));
  ReminderCommands commands{"/usr/libexec/brimvale/brimvale-reminder", world_.dataDir()};
  ASSERT_FALSE(quietCalls.empty());
  for (const auto& call : quietCalls) EXPECT_EQ(call, commands.StartReminderProcess());
  const auto stored = Schedule().Read();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].id, 0) << "the sooner one first";
  EXPECT_NEAR(stored[1].fireAt - stored[0].fireAt, 50, 1) << "the two were scheduled within a second";
  service.CancelLocalNotification(1);
  service.CancelAllLocalNotifications();
  EXPECT_TRUE(Schedule().Read().empty());
}

TEST_F(DesktopServiceTest, ARunningReminderProcessIsNotStartedAgain) {
  userManagerAnswers = false;
  auto& service = Service();
  // Holding the process lock makes the test look like a running reminder process, so nothing may
  // be started. After Release the next schedule call starts one.
  platform::FileLock running(Schedule().ProcessLockFile(), platform::FileLock::Mode::Exclusive);
  service.ScheduleLocalNotification(LocalNotificationFromTimespan(100, 1, "t", "m"));
  EXPECT_TRUE(quietCalls.empty());
  running.Release();
  service.ScheduleLocalNotification(LocalNotificationFromTimespan(100, 2, "t", "m"));
  EXPECT_EQ(quietCalls.size(), 1u);
}

TEST_F(DesktopServiceTest, WhenATimerCannotBeMadeTheReminderProcessTakesOver) {
  timersStart = false;
  auto& service = Service();
  service.ScheduleLocalNotification(LocalNotificationFromTimespan(100, 1, "t", "m"));
  // The probe succeeded, so the service began with timers and fell back when systemd-run exited
  // with 1. The reminder that met the failure is not lost: it is in the file once, and one process
  // is started for it.
  EXPECT_EQ(service.delivery(), Delivery::ReminderProcess);
  EXPECT_EQ(quietCalls.size(), 1u);
  EXPECT_EQ(Schedule().Read().size(), 1u);
}

TEST_F(DesktopServiceTest, PathsAUserUnitWouldExpandGoToTheReminderProcess) {
  auto machine = Machine();
  // systemd reads % in a unit as the start of a specifier, so this folder rules out timers
  // although the probe would succeed.
  machine.scheduleDirectory = world_.dataDir() / "100%";
  LocalNotificationServicesDesktop service(machine);
  service.Initialize([] {});
  EXPECT_EQ(service.delivery(), Delivery::ReminderProcess);
}

TEST_F(DesktopServiceTest, TheEnvironmentCanAskForTheReminderProcess) {
  choice = "process";
  EXPECT_EQ(Service().delivery(), Delivery::ReminderProcess);
}

TEST(ReminderCommands, PathsThatAUnitWouldExpandDoNotFitAUnitCommandLine) {
  EXPECT_TRUE((ReminderCommands{"/usr/libexec/brimvale/brimvale-reminder", "/home/a/.local/share/brimvale"}
                   .FitsUnitCommandLine()));
  EXPECT_FALSE((ReminderCommands{"/opt/$x/brimvale-reminder", "/data"}.FitsUnitCommandLine()));
}

}  // namespace
