/*
 * Passes scheduling and cancelling straight to one shared notification plugin and keeps no record
 * of its own. A notification's fire time becomes a delay in seconds at the moment of scheduling,
 * and its id is the handle for a later cancel.
 */
#include "platform/notifications/local_notification_services_simple_android.h"

#include "engine/implementation_registry.h"
#include "platform/launch_settings.h"
#include "platform/notifications/android_notification_plugin.h"

namespace vorn::local_notifications {

void LocalNotificationServicesSimpleAndroid::CancelAllLocalNotifications() {
  platform::AndroidNotificationPlugin::Shared().CancelAllNotifications();
}

void LocalNotificationServicesSimpleAndroid::CancelLocalNotification(int notificationId) {
  platform::AndroidNotificationPlugin::Shared().CancelNotification(notificationId);
}

void LocalNotificationServicesSimpleAndroid::ScheduleLocalNotification(const BaseLocalNotification& notification) {
  platform::AndroidNotificationPlugin::Request request;
  request.id = notification.id;
  // The plugin takes a delay, not a clock time, so the request should be sent as soon as this is
  // computed.
  request.delaySeconds = SecondsUntilFire(notification);
  request.title = notification.title;
  request.message = notification.message;
  request.smallIcon = kSmallIcon;
  request.largeIcon = kLargeIcon;
  request.vibrate = true;
  platform::AndroidNotificationPlugin::Shared().SendNotification(std::move(request));
}

// Decided at run time from the launch settings, not by the build target.
bool LocalNotificationServicesSimpleAndroid::AvailableOnThisPlatform() const {
  return platform::LaunchSettings::Current().IsAndroid();
}

}  // namespace vorn::local_notifications

REGISTER_IMPLEMENTATION(vorn::local_notifications::ILocalNotificationServices,
                        vorn::local_notifications::LocalNotificationServicesSimpleAndroid)
