#pragma once

#include <string>

#include "platform/device_clock.h"

namespace vorn::local_notifications {

enum class NotificationsEnabledState { Unknown = 0, Enabled = 1, Disabled = 2 };

const char* ToString(NotificationsEnabledState state);

// One reminder to show later on the device: an id (scheduling or cancelling works by id), the
// texts, and when it fires in the device's local time.
class BaseLocalNotification {
 public:
  using TimePoint = platform::DeviceClock::TimePoint;

  BaseLocalNotification(int setId, std::string setTitle, std::string setMessage)
      : id(setId), title(std::move(setTitle)), message(std::move(setMessage)) {}
  virtual ~BaseLocalNotification() = default;

  virtual TimePoint FireDate() const = 0;

  int id;
  std::string title;
  std::string message;
};

// Fires a number of seconds after the moment its fire date is read.
class LocalNotificationFromTimespan : public BaseLocalNotification {
 public:
  LocalNotificationFromTimespan(int fireFromSeconds, int setId, std::string setTitle, std::string setMessage)
      : BaseLocalNotification(setId, std::move(setTitle), std::move(setMessage)), fireFromSeconds(fireFromSeconds) {}

  TimePoint FireDate() const override;

  int fireFromSeconds;
};

// Fires at a stored local date and time.
class LocalNotificationSpecificDateTime : public BaseLocalNotification {
 public:
  LocalNotificationSpecificDateTime(TimePoint setFireDate, int setId, std::string setTitle, std::string setMessage)
      : BaseLocalNotification(setId, std::move(setTitle), std::move(setMessage)), fireDate_(setFireDate) {}

  TimePoint FireDate() const override { return fireDate_; }

 private:
  TimePoint fireDate_;
};

// Whole seconds from the device's current local time to the notification's fire date, never below zero.
long long SecondsUntilFire(const BaseLocalNotification& notification);

}  // namespace vorn::local_notifications
