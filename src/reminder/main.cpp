// brimvale-reminder: shows Brimvale's reminders while the game is closed.
#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include <cstdio>

#include "build_version.h"
#include "platform/notifications/freedesktop_notifications.h"
#include "reminder/reminder_process.h"

namespace {

constexpr std::uintmax_t kLongestLog = 256 * 1024;

// Leaves the game behind: the caller gets its answer at once, the process lives on in a
// session of its own and writes its log beside the schedule.
bool Detach(const std::filesystem::path& logFile) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child > 0) _exit(0);
  setsid();
  const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
  // Each run adds a few lines; start the log again once it has grown past what anyone reads.
  std::error_code unknown;
  const bool tooLong = std::filesystem::file_size(logFile, unknown) > kLongestLog && !unknown;
  const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (tooLong ? O_TRUNC : 0), 0600);
  if (null >= 0) dup2(null, STDIN_FILENO);
  if (log >= 0) {
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
  }
  return true;
}

bool ShowOnDesktop(const platform::ScheduledReminder& reminder, std::string& why) {
  return platform::FreedesktopNotifications::Show(reminder.title, reminder.message, why);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Shows Brimvale's reminders while the game is closed (the game starts it)"};
  cli.set_version_flag("--version", std::string("brimvale-reminder ") + BRIMVALE_BUILD_VERSION);
  cli.require_subcommand(1);
  std::string directory;
  bool foreground = false;
  int id = 0;
  CLI::App* run = cli.add_subcommand("run", "work through the schedule until it is empty");
  run->add_option("--schedule-dir", directory, "the folder of reminders.json")->required();
  run->add_flag("--foreground", foreground, "stay attached to the terminal");
  CLI::App* fire = cli.add_subcommand("fire", "show one scheduled reminder now (a user timer's job)");
  fire->add_option("--schedule-dir", directory, "the folder of reminders.json")->required();
  fire->add_option("--id", id, "the reminder's id")->required();
  CLI11_PARSE(cli, argc, argv);

  spdlog::set_pattern("[%Y-%m-%d %H:%M:%S] [%l] %v");
  platform::ReminderSchedule schedule(directory);
  reminder::ReminderProcess process(schedule, ShowOnDesktop);
  if (fire->parsed()) return process.Fire(id);
  if (!foreground && !Detach(schedule.directory() / platform::ReminderSchedule::kLogFileName)) {
    std::perror("brimvale-reminder: fork");
    return 1;
  }
  return process.Run();
}
