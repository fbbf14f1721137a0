#pragma once

#include <functional>

#include "platform/notifications/base_local_notification.h"

namespace vorn::local_notifications {

// The device's notification service. Each platform layer has exactly one; implementations
// register themselves with REGISTER_IMPLEMENTATION(ILocalNotificationServices, ...).
class ILocalNotificationServices {
 public:
  virtual ~ILocalNotificationServices() = default;

  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual void CancelAllLocalNotifications() = 0;
  virtual void CancelLocalNotification(int notificationId) = 0;
  virtual void ScheduleLocalNotification(const BaseLocalNotification& notification) = 0;
  virtual NotificationsEnabledState NotificationsEnabled() const = 0;

  // Whether this implementation belongs to the platform layer of this run.
  virtual bool AvailableOnThisPlatform() const = 0;
};

}  // namespace vorn::local_notifications
