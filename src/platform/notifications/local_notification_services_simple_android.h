/*
 * Declares a notification service that needs no setup and holds no state, so its calls depend on
 * no earlier one.
 */
#pragma once

#include "platform/notifications/i_local_notification_services.h"

namespace vorn::local_notifications {

// The phone's service: hands each notification to the local-notification plugin.
class LocalNotificationServicesSimpleAndroid : public ILocalNotificationServices {
 public:
  static constexpr const char* kSmallIcon = "Dragon";
  static constexpr const char* kLargeIcon = "app_icon";

  // Completes before returning, so `onComplete` runs inside the caller's own call and must hold a
  // callable.
  void Initialize(std::function<void()> onComplete) override { onComplete(); }
  void CancelAllLocalNotifications() override;
  void CancelLocalNotification(int notificationId) override;
  void ScheduleLocalNotification(const BaseLocalNotification& notification) override;
  // A fixed answer: the plugin is not asked.
  NotificationsEnabledState NotificationsEnabled() const override { return NotificationsEnabledState::Unknown; }
  bool AvailableOnThisPlatform() const override;
};

}  // namespace vorn::local_notifications
