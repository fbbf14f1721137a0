/*
 * Takes due reminders out of the schedule file and shows them, either in a loop until the schedule
 * is empty or once for a single id. Each pass of the loop removes what is due in one update, shows
 * it afterwards, then sleeps until the next reminder, a change in the directory or the longest
 * sleep. Removal comes before showing, so a reminder that fails to show is logged and not tried
 * again.
 */
#include "reminder/reminder_process.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/file_lock.h"

namespace reminder {

namespace {

std::int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Wakes when the schedule file is replaced or written, or when the time is up.
class ScheduleWatch {
 public:
  explicit ScheduleWatch(const std::filesystem::path& directory) : fd_(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
    // Watches the directory because a watch on the file itself would stay with the old file after
    // a replacement. Other files changing there wake the loop too, which costs just one more pass.
    if (fd_ >= 0) inotify_add_watch(fd_, directory.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE);
  }
  ~ScheduleWatch() {
    if (fd_ >= 0) close(fd_);
  }
  ScheduleWatch(const ScheduleWatch&) = delete;
  ScheduleWatch& operator=(const ScheduleWatch&) = delete;

  void Wait(std::chrono::milliseconds timeout) {
    if (fd_ < 0) {
      // Sleeps a second at most, so even with a minute to go a rewritten schedule is noticed soon.
      usleep(static_cast<useconds_t>(std::min<long long>(timeout.count(), 1000) * 1000));  // no inotify: poll the file
      return;
    }
    pollfd waiting{fd_, POLLIN, 0};
    if (poll(&waiting, 1, static_cast<int>(timeout.count())) > 0) {
      char events[4096];
      // Drains the queued events so the next poll does not return at once for old ones; the
      // non-blocking descriptor ends the loop when none are left.
      while (read(fd_, events, sizeof(events)) > 0) {
      }
    }
  }

 private:
  int fd_;
};

}  // namespace

ReminderProcess::ReminderProcess(platform::ReminderSchedule schedule, Show show)
    : schedule_(std::move(schedule)), show_(std::move(show)) {}

int ReminderProcess::Run() {
  // Held for as long as this process works through the schedule; a second one fails here and
  // returns 1.
  auto alive = platform::FileLock::TryExclusive(schedule_.ProcessLockFile());
  if (!alive.Held()) {
    spdlog::info("Another reminder process works through {}", schedule_.File().string());
    return 1;
  }
  spdlog::info("Reminder process started on {}", schedule_.File().string());
  // Created before the first pass, so a change made between reading the schedule and waiting is
  // queued and ends the wait at once.
  ScheduleWatch watch(schedule_.directory());
  for (;;) {
    std::vector<platform::ScheduledReminder> due;
    std::chrono::milliseconds untilNext{0};
    // Letting go of the process lock while the schedule is still locked: a game that writes
    // a new schedule after this sees no process and starts one.
    const bool more = TakeDue(due, untilNext, [&] { alive.Release(); });
    ShowAll(due);
    if (!more) break;
    watch.Wait(std::min<std::chrono::milliseconds>(untilNext, kLongestSleep));
  }
  spdlog::info("Nothing left to remind; reminder process ends");
  return 0;
}

int ReminderProcess::Fire(int id) {
  std::vector<platform::ScheduledReminder> due;
  schedule_.Update([&](auto& reminders) {
    // Copies the entry before removing it, since it is shown after the update. If it has already
    // been taken or cancelled, nothing is found and nothing is shown.
    for (const auto& r : reminders)
      if (r.id == id) due.push_back(r);
    platform::ReminderSchedule::Remove(reminders, id);
  });
  if (due.empty()) spdlog::info("Reminder {} was cancelled", id);
  ShowAll(due);
  return 0;
}

bool ReminderProcess::TakeDue(std::vector<platform::ScheduledReminder>& due, std::chrono::milliseconds& untilNext,
                              const std::function<void()>& beforeEnding) {
  bool more = false;
  // Read once, so copying and erasing below agree on what is due; a later second reading could
  // erase a reminder that was never copied.
  const std::int64_t now = SecondsNow();
  schedule_.Update(
      [&](auto& reminders) {
        for (const auto& r : reminders)
          if (r.fireAt <= now) due.push_back(r);
        std::erase_if(reminders, [&](const platform::ScheduledReminder& r) { return r.fireAt <= now; });
      },
      [&](const auto& reminders) {
        more = !reminders.empty();
        if (!more) {
          beforeEnding();
          return;
        }
        // Relies on the first entry being the earliest, so the reminders must be in order of
        // fireAt here.
        const auto wait = std::chrono::system_clock::from_time_t(static_cast<time_t>(reminders.front().fireAt)) -
                          std::chrono::system_clock::now();
        // Rounds up so the loop does not wake just before the due time: 0.4 ms becomes 1 ms. The
        // lower bound covers a time that passed during the update.
        untilNext = std::max(std::chrono::milliseconds(1), std::chrono::ceil<std::chrono::milliseconds>(wait));
      });
  return more;
}

void ReminderProcess::ShowAll(const std::vector<platform::ScheduledReminder>& due) {
  for (const auto& r : due) {
    std::string why;
    if (show_(r, why))
      spdlog::info("Reminder {} shown: \"{}\"", r.id, r.title);
    else
      spdlog::warn("Reminder {} could not be shown: {}", r.id, why);
  }
}

}  // namespace reminder
