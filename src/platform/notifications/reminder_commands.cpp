/*
 * Builds argument vectors for the helper programs and finds the reminder program on disk; it
 * starts nothing itself. The timer commands share one unit naming scheme, which is how a timer
 * started for an id can later be stopped by that id alone.
 */
#include "platform/notifications/reminder_commands.h"

#include <unistd.h>

#include <cstdlib>

namespace platform {

namespace {
constexpr const char* kProgramName = "brimvale-reminder";

std::filesystem::path RunningProgramFolder() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path{} : self.parent_path();
}
}  // namespace

std::string ReminderCommands::UnitName(int id) { return "brimvale-reminder-" + std::to_string(id); }

std::vector<std::string> ReminderCommands::ProbeUserManager() {
  return {"systemctl", "--user", "--quiet", "show-environment"};
}

std::vector<std::string> ReminderCommands::StartReminderProcess() const {
  return {reminderProgram.string(), "run", "--schedule-dir", scheduleDirectory.string()};
}

// For id 3 and 90 seconds this gives unit brimvale-reminder-3 with --on-active=90s; a delay of 0
// or less becomes 1s. --collect unloads the unit even after a failure, so the name is free for
// reuse. The "--" keeps systemd-run from reading the reminder program's options as its own.
std::vector<std::string> ReminderCommands::StartTimer(int id, long long delaySeconds) const {
  return {"systemd-run",
          "--user",
          "--quiet",
          "--collect",
          "--unit=" + UnitName(id),
          "--description=Brimvale reminder " + std::to_string(id),
          "--on-active=" + std::to_string(delaySeconds < 1 ? 1 : delaySeconds) + "s",
          "--timer-property=AccuracySec=1s",
          "--",
          reminderProgram.string(),
          "fire",
          "--schedule-dir",
          scheduleDirectory.string(),
          "--id",
          std::to_string(id)};
}

std::vector<std::string> ReminderCommands::StopTimer(int id) const {
  return {"systemctl", "--user", "--quiet", "stop", UnitName(id) + ".timer"};
}

std::vector<std::string> ReminderCommands::StopAllTimers() const {
  // systemctl itself matches the pattern against loaded units, so it must keep the prefix used by
  // UnitName.
  return {"systemctl", "--user", "--quiet", "stop", "brimvale-reminder-*.timer"};
}

bool ReminderCommands::FitsUnitCommandLine() const {
  for (const auto& path : {reminderProgram.string(), scheduleDirectory.string()})
    if (path.find_first_of("$%") != std::string::npos) return false;
  return true;
}

std::filesystem::path FindReminderProgram() {
  // An explicit choice is returned as it is, without testing that it can be run.
  if (const char* chosen = std::getenv("BRIMVALE_REMINDER_PROGRAM"); chosen && *chosen) return chosen;
  const auto folder = RunningProgramFolder();
  for (const auto& candidate : {folder / kProgramName, folder.parent_path() / "libexec" / "brimvale" / kProgramName})
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  return kProgramName;  // on PATH, if anywhere
}

}  // namespace platform
