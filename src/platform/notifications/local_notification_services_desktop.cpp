/*
 * Schedules and cancels desktop reminders through a stored schedule plus something that runs
 * later: user timers of the service manager or a separate reminder process. Initialize must come
 * first; it takes in the machine's settings, builds the commands and the schedule from them and
 * chooses the delivery. Until then, scheduling and cancelling do nothing. Scheduling writes the
 * reminder to the schedule before it starts a timer or process, and falls back to the process when
 * a timer can't be started. Cancelling edits the schedule and stops timers if those are in use.
 */
#include "platform/notifications/local_notification_services_desktop.h"

#include <time.h>

#include <chrono>
#include <cstdlib>

#include <spdlog/spdlog.h>

#include "engine/implementation_registry.h"
#include "platform/data_directory.h"
#include "platform/file_lock.h"
#include "platform/launch_settings.h"
#include "platform/notifications/freedesktop_notifications.h"

namespace vorn::local_notifications {

namespace {

std::string LocalTimeText(platform::DeviceClock::TimePoint when) {
  const time_t t = std::chrono::system_clock::to_time_t(when);
  tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// Reminders are stored with an absolute time on the system clock, while their delay is worked out
// on the device clock; only the delay passes from one to the other.
std::int64_t SystemSecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

// Gathers what the class needs from its surroundings in replaceable members, so a different
// Machine can stand in for the real bus, processes and directories.
LocalNotificationServicesDesktop::Machine LocalNotificationServicesDesktop::Machine::Current() {
  Machine machine;
  machine.notificationServiceAnswers = [](std::string& why) { return platform::FreedesktopNotifications::ServiceAnswers(why); };
  machine.run = [](const std::vector<std::string>& argv) { return platform::ProcessRunner::Run(argv); };
  machine.runQuietly = [](const std::vector<std::string>& argv) { return platform::ProcessRunner::RunQuietly(argv); };
  machine.scheduleDirectory = platform::DataDirectory::Get();
  machine.reminderProgram = platform::FindReminderProgram();
  if (const char* choice = std::getenv("BRIMVALE_REMINDERS")) machine.choice = choice;
  if (const char* scale = std::getenv("BRIMVALE_REMINDER_TIME_SCALE")) {
    char* end = nullptr;
    const double value = std::strtod(scale, &end);
    // The whole text must be a number: "60" is taken, while "60x", an empty value and "0.5" are
    // ignored with a warning. The lower bound means that the scale can shorten delays but not
    // lengthen them, and rules out dividing by zero.
    if (end != scale && *end == '\0' && value >= 1.0)
      machine.timeScale = value;
    else
      spdlog::warn("BRIMVALE_REMINDER_TIME_SCALE={} is not a number of at least 1; ignored", scale);
  }
  return machine;
}

void LocalNotificationServicesDesktop::Initialize(std::function<void()> onComplete) {
  // An injected machine is kept as it is. The commands and the schedule are built from machine_,
  // and ChooseDelivery reads the commands, so this order matters.
  if (!injected_) machine_ = Machine::Current();
  commands_ = {machine_.reminderProgram, machine_.scheduleDirectory};
  schedule_ = std::make_unique<platform::ReminderSchedule>(machine_.scheduleDirectory);
  delivery_ = ChooseDelivery();
  initialised_ = true;
  // Called last, so the callback can already schedule reminders. It must hold a function, since
  // calling an empty std::function throws.
  onComplete();
}

LocalNotificationServicesDesktop::Delivery LocalNotificationServicesDesktop::ChooseDelivery() {
  if (machine_.choice == "off") {
    spdlog::info("Reminders are switched off (BRIMVALE_REMINDERS=off)");
    return Delivery::None;
  }
  std::string why;
  if (!machine_.notificationServiceAnswers(why)) {
    spdlog::warn("No desktop notification service answers ({}); no reminders will be shown", why);
    return Delivery::None;
  }
  // The probe runs only if the process was not asked for and the commands fit a unit's command
  // line. If any of the three tests fails, the reminder process is used.
  if (machine_.choice != "process" && commands_.FitsUnitCommandLine() &&
      machine_.run(platform::ReminderCommands::ProbeUserManager()).Succeeded()) {
    spdlog::info("Reminders go to user timers of the service manager");
    return Delivery::UserTimers;
  }
  spdlog::info("Reminders go to the reminder process ({})", commands_.reminderProgram.string());
  return Delivery::ReminderProcess;
}

NotificationsEnabledState LocalNotificationServicesDesktop::NotificationsEnabled() const {
  // Before Initialize the delivery has not been chosen, so the answer is Unknown and not Disabled.
  if (!initialised_) return NotificationsEnabledState::Unknown;
  return delivery_ == Delivery::None ? NotificationsEnabledState::Disabled : NotificationsEnabledState::Enabled;
}

bool LocalNotificationServicesDesktop::AvailableOnThisPlatform() const {
  return platform::LaunchSettings::Current().platform == "desktop";
}

void LocalNotificationServicesDesktop::ScheduleLocalNotification(const BaseLocalNotification& notification) {
  if (!initialised_ || delivery_ == Delivery::None) return;
  // The scale shortens the wait and the fraction is cut off: 3600 s at scale 60 becomes 60 s, and
  // 90 s becomes 1 s.
  const long long delay = static_cast<long long>(static_cast<double>(SecondsUntilFire(notification)) / machine_.timeScale);
  platform::ScheduledReminder reminder{notification.id, SystemSecondsNow() + delay, notification.title,
                                       notification.message};
  try {
    // Stored before anything is started; if this fails, the method returns, so no new timer is
    // started for a reminder that the schedule lacks.
    schedule_->Update([&](auto& reminders) { platform::ReminderSchedule::Put(reminders, reminder); });
  } catch (const std::exception& e) {
    spdlog::error("Reminder {} not scheduled: {}", notification.id, e.what());
    return;
  }
  spdlog::info("Reminder {} at {} (in {} s): \"{}\"", notification.id,
               LocalTimeText(platform::DeviceClock::Now() + std::chrono::seconds(delay)), delay, notification.title);

  if (delivery_ == Delivery::UserTimers) {
    // The result is ignored, as there may be no timer to stop.
    machine_.run(commands_.StopTimer(notification.id));  // a pending one under this id is replaced
    const auto started = machine_.run(commands_.StartTimer(notification.id, delay));
    if (started.Succeeded()) return;
    spdlog::warn("No user timer for reminder {} ({}{}); the reminder process takes over", notification.id,
                 started.failure, started.output);
    // The switch lasts until the next Initialize, so later reminders go straight to the process
    // without trying a timer.
    delivery_ = Delivery::ReminderProcess;
  }
  EnsureReminderProcess();
}

void LocalNotificationServicesDesktop::CancelLocalNotification(int notificationId) {
  if (!initialised_) return;
  // Stays false when the id is unknown or the update throws, and then no timer is stopped. With
  // the reminder process, the edit of the schedule is the whole cancellation.
  bool removed = false;
  try {
    schedule_->Update([&](auto& reminders) { removed = platform::ReminderSchedule::Remove(reminders, notificationId); });
  } catch (const std::exception& e) {
    spdlog::error("Reminder {} not cancelled: {}", notificationId, e.what());
  }
  if (removed && delivery_ == Delivery::UserTimers) RunOrWarn(commands_.StopTimer(notificationId), "stop a user timer");
}

void LocalNotificationServicesDesktop::CancelAllLocalNotifications() {
  if (!initialised_) return;
  try {
    schedule_->Update([](auto& reminders) { reminders.clear(); });
  } catch (const std::exception& e) {
    spdlog::error("Reminders not cancelled: {}", e.what());
  }
  // Runs even if clearing the schedule failed, unlike the cancelling of a single reminder.
  if (delivery_ == Delivery::UserTimers) RunOrWarn(commands_.StopAllTimers(), "stop the user timers");
}

// Does nothing while another process holds the process lock. The lock tried here is a temporary
// that ends with the condition, so it is gone before the new process is started.
void LocalNotificationServicesDesktop::EnsureReminderProcess() {
  // The running process holds its lock for life; one that is about to end lets go of it while
  // it still holds the schedule's lock, so a schedule written after that finds the lock free.
  if (!platform::FileLock::TryExclusive(schedule_->ProcessLockFile()).Held()) return;
  // Its output goes nowhere: the process it leaves behind would hold a pipe open.
  Warn(machine_.runQuietly(commands_.StartReminderProcess()), "start the reminder process");
}

void LocalNotificationServicesDesktop::RunOrWarn(const std::vector<std::string>& argv, const char* what) {
  Warn(machine_.run(argv), what);
}

// A failed command is logged and goes no further, so callers carry on without an exception.
void LocalNotificationServicesDesktop::Warn(const platform::ProcessRunner::Result& result, const char* what) {
  if (!result.Succeeded())
    spdlog::warn("Could not {} ({}{}, exit {})", what, result.failure, result.output, result.exitCode);
}

}  // namespace vorn::local_notifications

// Registered under the interface; AvailableOnThisPlatform ties this implementation to runs whose
// platform setting is "desktop".
REGISTER_IMPLEMENTATION(vorn::local_notifications::ILocalNotificationServices,
                        vorn::local_notifications::LocalNotificationServicesDesktop)
