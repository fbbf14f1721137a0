/*
 * Computes when a notification fires and how many whole seconds remain until then, both by the
 * device clock.
 */
#include "platform/notifications/base_local_notification.h"

#include <algorithm>
#include <cmath>

namespace vorn::local_notifications {

const char* ToString(NotificationsEnabledState state) {
  switch (state) {
    case NotificationsEnabledState::Enabled: return "Enabled";
    case NotificationsEnabledState::Disabled: return "Disabled";
    case NotificationsEnabledState::Unknown: break;
  }
  return "Unknown";
}

LocalNotificationFromTimespan::TimePoint LocalNotificationFromTimespan::FireDate() const {
  return platform::DeviceClock::Now() + std::chrono::seconds(fireFromSeconds);
}

long long SecondsUntilFire(const BaseLocalNotification& notification) {
  // The fire date is read before the clock, so a timespan of 60 s gives slightly less than 60,
  // which truncation would turn into 59. A past date gives a negative delay, raised to 0.
  const auto fireDate = notification.FireDate();
  const std::chrono::duration<double> delay = fireDate - platform::DeviceClock::Now();
  // The two readings are microseconds apart; rounding gives back a timespan's own seconds.
  return std::max(0LL, std::llround(delay.count()));
}

}  // namespace vorn::local_notifications
