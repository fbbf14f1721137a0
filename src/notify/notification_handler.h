#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "platform/tamper_resistant_clock.h"

namespace brimvale {

// Puts reminders on the device while the player is away: on every pause and on quit it
// schedules one for each of the next five days (ids 1 to 5) and, early or late in the day, one
// more at 17:00 (id 0); when the player comes back it cancels ids 0 to 5.
//
// The options window's reminder switch calls SetNotificationsActive; NotificationsActive()
// is the switch's state. The whole feature hangs on the game manager's NotificationsAvailable.
class NotificationHandler : public engine::Component {
 public:
  static constexpr const char* kDataName = "NotificationData";
  static constexpr const char* kMessage = "Come back and claim your rewards!";
  static constexpr int kExtraId = 0;
  static constexpr int kDays = 5;

  struct PlannedReminder {
    int id = 0;
    platform::LocalDateTime at;
    long long delaySeconds = 0;  // whole seconds from now, fraction dropped

    bool operator==(const PlannedReminder&) const = default;
  };
  // The reminders a pause at `nowSeconds` (since the epoch, on the tamper-resistant clock)
  // schedules, in scheduling order.
  static std::vector<PlannedReminder> PlanReminders(double nowSeconds);

  static NotificationHandler* Instance();
  static void ResetStatics();

  // The reminder titles; loaded when the object is created.
  std::vector<std::string> notificationStrings;

  void SetNotificationsActive(bool value);
  bool NotificationsActive() const { return notificationsEnabled_; }

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  static bool NotificationsAvailable();
  void ScheduleReminders();
  void CancelReminders();
  std::string RandomTitle() const;

  bool notificationsEnabled_ = true;
};

}  // namespace brimvale
