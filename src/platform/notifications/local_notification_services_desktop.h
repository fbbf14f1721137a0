#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/notifications/i_local_notification_services.h"
#include "platform/notifications/reminder_commands.h"
#include "platform/notifications/reminder_schedule.h"
#include "platform/process_runner.h"

namespace vorn::local_notifications {

// The desktop's service. Reminders go into the schedule file in the data folder and are shown
// through the desktop's notification service while the game is closed: by one transient user
// timer per id where the user service manager answers, else by the game's own reminder process,
// which works through the file and ends when it is empty. Without a notification service it
// says so once and reports Disabled.
//
// $BRIMVALE_REMINDERS chooses: "off" (never schedule), "process" (always the reminder
// process), anything else lets the service pick. $BRIMVALE_REMINDER_TIME_SCALE=N brings every
// reminder N times sooner, for trying reminders out (86400: a day in a second).
class LocalNotificationServicesDesktop : public ILocalNotificationServices {
 public:
  enum class Delivery { None, UserTimers, ReminderProcess };

  // What the service finds on the machine; tests replace parts of it.
  struct Machine {
    std::function<bool(std::string& why)> notificationServiceAnswers;
    std::function<platform::ProcessRunner::Result(const std::vector<std::string>&)> run;
    std::function<platform::ProcessRunner::Result(const std::vector<std::string>&)> runQuietly;
    std::filesystem::path scheduleDirectory;
    std::filesystem::path reminderProgram;
    std::string choice;
    double timeScale = 1.0;

    // This machine: the session bus, helper programs on PATH, the data folder, $BRIMVALE_REMINDERS.
    static Machine Current();
  };

  LocalNotificationServicesDesktop() = default;
  explicit LocalNotificationServicesDesktop(Machine machine) : machine_(std::move(machine)), injected_(true) {}

  void Initialize(std::function<void()> onComplete) override;
  void CancelAllLocalNotifications() override;
  void CancelLocalNotification(int notificationId) override;
  void ScheduleLocalNotification(const BaseLocalNotification& notification) override;
  NotificationsEnabledState NotificationsEnabled() const override;
  bool AvailableOnThisPlatform() const override;

  Delivery delivery() const { return delivery_; }

 private:
  Delivery ChooseDelivery();
  void EnsureReminderProcess();
  void RunOrWarn(const std::vector<std::string>& argv, const char* what);
  static void Warn(const platform::ProcessRunner::Result& result, const char* what);

  Machine machine_;
  bool injected_ = false;
  bool initialised_ = false;
  Delivery delivery_ = Delivery::None;
  platform::ReminderCommands commands_;
  std::unique_ptr<platform::ReminderSchedule> schedule_;
};

}  // namespace vorn::local_notifications
