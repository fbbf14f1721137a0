#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// The argument vectors of the helper programs the desktop reminders use. No title or message
// ever goes into one: those stay in the schedule file, so no program reads them as options or
// expands them ($VARIABLE in a user unit's command line).
struct ReminderCommands {
  std::filesystem::path reminderProgram;
  std::filesystem::path scheduleDirectory;

  static std::string UnitName(int id);  // "brimvale-reminder-3"

  // Whether the user service manager answers.
  static std::vector<std::string> ProbeUserManager();
  // The reminder process, which detaches itself and works through the schedule.
  std::vector<std::string> StartReminderProcess() const;
  // A transient user timer that shows reminder `id` after `delaySeconds`.
  std::vector<std::string> StartTimer(int id, long long delaySeconds) const;
  std::vector<std::string> StopTimer(int id) const;
  std::vector<std::string> StopAllTimers() const;

  // A user unit's command line expands '$' and '%' even from an argument vector, so paths
  // holding them cannot go into one unchanged.
  bool FitsUnitCommandLine() const;
};

// Where the reminder program is: $BRIMVALE_REMINDER_PROGRAM, else beside the running program,
// else in the installed helper folder (<prefix>/libexec/brimvale beside <prefix>/bin).
std::filesystem::path FindReminderProgram();

}  // namespace platform
