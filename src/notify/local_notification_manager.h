#pragma once

#include "platform/notifications/i_local_notification_services.h"

namespace vorn::local_notifications {

// The one front end to the platform's notification service, set up once before any scene.
// Until the service has finished setting up, every call logs an error and does nothing.
class LocalNotificationManager {
 public:
  static constexpr const char* kAlreadyCalled = "Initialise on LocalNotificationManager already called";
  static constexpr const char* kNoImplementation =
      "No implementation of ILocalNotificationServices found. All calls to NotificationManager will error";
  static constexpr const char* kMoreThanOne =
      "More than one implementation of ILocalNotificationServices found. Only one implementation of "
      "ILocalNotificationServices should be available per platform";
  static constexpr const char* kNotInitialised = "Cannot use LocalNotificationServices until Manager is Initialised";

  // Run-on-load. Throws std::logic_error with one of the messages above on a set-up fault; with
  // more than one service the first stays in use.
  static void Initialize();

  static bool HasInitialised();
  static bool IsInitialising();
  // The service's own answer, or Unknown without a service.
  static NotificationsEnabledState GetNotificationsEnabledState();

  static void ScheduleNotification(const BaseLocalNotification& notification);
  static void CancelNotification(int notificationId);
  static void CancelAllNotifications();

  // The service in use, or null.
  static ILocalNotificationServices* Services();
  static void Reset();
};

}  // namespace vorn::local_notifications
