#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/notifications/reminder_schedule.h"

namespace reminder {

// The reminder process: it works through the schedule file, shows each reminder when its time
// comes, wakes early when the game rewrites the file, and ends once nothing is left.
class ReminderProcess {
 public:
  using Show = std::function<bool(const platform::ScheduledReminder&, std::string& why)>;

  // Longest sleep in one go, so a suspended machine or a moved clock is noticed soon.
  static constexpr std::chrono::seconds kLongestSleep{60};

  ReminderProcess(platform::ReminderSchedule schedule, Show show);

  // Runs until the schedule is empty. Returns 0, or 1 when another reminder process runs already.
  int Run();
  // Shows reminder `id` if it is still scheduled (a user timer's job); 0 either way.
  int Fire(int id);

 private:
  // Takes out the reminders whose time has come; how long until the next one, or nothing left.
  bool TakeDue(std::vector<platform::ScheduledReminder>& due, std::chrono::milliseconds& untilNext,
               const std::function<void()>& beforeEnding);
  void ShowAll(const std::vector<platform::ScheduledReminder>& due);

  platform::ReminderSchedule schedule_;
  Show show_;
};

}  // namespace reminder
