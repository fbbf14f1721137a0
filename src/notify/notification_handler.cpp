/*
 * Turns a pause or quit into a batch of delayed local notifications, and a return into their
 * cancellation. PlanReminders works out the times from one clock reading and touches no state;
 * ScheduleReminders feeds it the shared clock and hands each result to LocalNotificationManager.
 * The player's switch and the mark that start-up cancelling is done live in file-level flags, so
 * they outlast the handler of a single scene. ResetStatics has to run before the options window
 * can reach any of this.
 */
#include "notify/notification_handler.h"

#include <spdlog/spdlog.h>

#include "core/data/game_data_reader.h"
#include "core/data/notification_data.h"
#include "core/game_manager.h"
#include "core/scene_instance.h"
#include "engine/random.h"
#include "engine/run_on_load.h"
#include "notify/local_notification_manager.h"
#include "ui/options_menu.h"

namespace brimvale {

namespace {

using Instances = SceneInstance<NotificationHandler>;
using platform::LocalDateTime;
using platform::TamperResistantClock;

// Whether this run has cancelled what an earlier run left scheduled.
bool g_cameBack = false;
// The player's reminder switch. Each scene has a handler of its own, so the choice outlives them.
bool g_switchedOn = true;

// For example, 30 January plus 3 is day 33, which comes back as 2 February.
LocalDateTime AddDays(LocalDateTime at, int days) {
  at.day += days;  // the conversion rolls the day over month and year ends
  return TamperResistantClock::ToLocal(TamperResistantClock::ToEpochSeconds(at));
}

LocalDateTime AtHour(LocalDateTime day, int hour) { return {day.year, day.month, day.day, hour, 0, 0}; }

}  // namespace

std::vector<NotificationHandler::PlannedReminder> NotificationHandler::PlanReminders(double nowSeconds) {
  const LocalDateTime now = TamperResistantClock::ToLocal(nowSeconds);
  std::vector<PlannedReminder> planned;
  auto plan = [&](int id, const LocalDateTime& at) {
    const auto delay = static_cast<long long>(TamperResistantClock::ToEpochSeconds(at) - nowSeconds);
    planned.push_back({id, at, delay});
  };
  // A pause at 14:20 gives 14:20 on each of the next five days. A pause at 23:30 on the 10th gives
  // the extra at 17:00 on the 11th, then 08:00 from the 12th to the 16th.
  for (int k = 1; k <= kDays; ++k) {
    LocalDateTime t = AddDays(now, k);
    if (t.hour == 23) {
      // Limited to the first round because there is a single extra id; a later round would plan id
      // 0 again.
      if (k == 1) plan(kExtraId, AtHour(AddDays(now, 1), 17));
      t = AtHour(AddDays(t, 1), 8);
    } else if (t.hour <= 7) {
      // Today rather than tomorrow: 17:00 is still ahead this early. At 03:00 the extra is 14
      // hours away, a delay of 50400 seconds.
      if (k == 1) plan(kExtraId, AtHour(now, 17));
      t = AtHour(t, 8);
    }
    plan(k, t);
  }
  return planned;
}

NotificationHandler* NotificationHandler::Instance() { return Instances::Get(); }

void NotificationHandler::ResetStatics() {
  Instances::Reset();
  g_cameBack = false;
  g_switchedOn = true;
  // The switch may be set before any scene has a handler, so the hook keeps the choice itself.
  OptionsMenu::SetNotificationsActive() = [](bool on) {
    g_switchedOn = on;
    if (auto* handler = Instance()) handler->SetNotificationsActive(on);
  };
}

void NotificationHandler::SetNotificationsActive(bool value) {
  g_switchedOn = value;
  notificationsEnabled_ = value;
  // Switching off takes effect at once, while switching on schedules nothing until the next pause
  // or quit.
  if (!value && NotificationsAvailable()) CancelReminders();
}

void NotificationHandler::OnCreate() {
  if (!Instances::Claim(this)) return;
  // Picks up a choice made in an earlier scene or before a handler existed.
  notificationsEnabled_ = g_switchedOn;
  // A failed load is logged and goes no further; the titles stay empty and RandomTitle uses its
  // fallback.
  try {
    notificationStrings = GameDataReader::Read<NotificationData>(kDataName).Notifications;
  } catch (const std::exception& e) {
    spdlog::error("Reminder titles not loaded: {}", e.what());
  }
}

void NotificationHandler::OnStart() {
  // Starting the game is coming back to it as much as a resume is.
  if (g_cameBack || !NotificationsAvailable()) return;
  // Set only once the feature is available, so a later scene's handler can still do the cancelling
  // if this start came too early.
  g_cameBack = true;
  CancelReminders();
}

void NotificationHandler::OnDestroy() { Instances::Release(this); }

void NotificationHandler::OnApplicationPause(bool paused) {
  if (paused)
    ScheduleReminders();
  else if (NotificationsAvailable())
    CancelReminders();
}

void NotificationHandler::OnApplicationQuit() { ScheduleReminders(); }

bool NotificationHandler::NotificationsAvailable() {
  const GameManager* manager = GameManager::Instance();
  // No game manager counts as not available.
  return manager && manager->NotificationsAvailable;
}

void NotificationHandler::ScheduleReminders() {
  if (!NotificationsAvailable() || !notificationsEnabled_) return;
  for (const auto& reminder : PlanReminders(TamperResistantClock::Shared().NowSeconds())) {
    // The cast to int fits: the longest delay, from 23:00 to 08:00 on the sixth day, is about
    // 464400 seconds.
    const vorn::local_notifications::LocalNotificationFromTimespan notification(
        static_cast<int>(reminder.delaySeconds), reminder.id, RandomTitle(), kMessage);
    vorn::local_notifications::LocalNotificationManager::ScheduleNotification(notification);
  }
}

void NotificationHandler::CancelReminders() {
  // The ids are fixed, so reminders from an earlier run can be cancelled without a record of them.
  // Id 0 is included whether or not an extra was planned.
  for (int id = kExtraId; id <= kDays; ++id) vorn::local_notifications::LocalNotificationManager::CancelNotification(id);
}

std::string NotificationHandler::RandomTitle() const {
  if (notificationStrings.empty()) return "Brimvale";
  return notificationStrings[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(notificationStrings.size())))];
}

}  // namespace brimvale

// This registration also connects the options switch, since ResetStatics is where the hook is
// assigned.
ENGINE_STATIC_RESET("NotificationHandler", brimvale::NotificationHandler::ResetStatics)
