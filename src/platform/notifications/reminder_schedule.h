#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// One reminder waiting to be shown on the desktop. `fireAt` is in seconds since the epoch of
// the system clock, which the reminder process (not the game) reads.
struct ScheduledReminder {
  int id = 0;
  std::int64_t fireAt = 0;
  std::string title;
  std::string message;

  bool operator==(const ScheduledReminder&) const = default;
};

// The desktop's pending reminders, one JSON file in the data folder that the game and the
// reminder process share. Every read and change happens under a lock file beside it, and a
// change replaces the file whole, so neither side ever reads half a schedule.
class ReminderSchedule {
 public:
  static constexpr const char* kFileName = "reminders.json";
  static constexpr const char* kLockFileName = "reminders.lock";
  // Held by the running reminder process for as long as it lives.
  static constexpr const char* kProcessLockFileName = "reminders-process.lock";
  static constexpr const char* kLogFileName = "reminders.log";

  explicit ReminderSchedule(std::filesystem::path directory);

  const std::filesystem::path& directory() const { return directory_; }
  std::filesystem::path File() const { return directory_ / kFileName; }
  std::filesystem::path LockFile() const { return directory_ / kLockFileName; }
  std::filesystem::path ProcessLockFile() const { return directory_ / kProcessLockFileName; }

  // The reminders in the order of their fire times. A damaged file reads as empty (logged);
  // the next change writes a sound one.
  std::vector<ScheduledReminder> Read() const;
  // Runs `change` over the stored reminders while holding the lock, and writes them back when
  // they changed. Returns the reminders as they are afterwards. `whileLocked` runs after the
  // write, still under the lock.
  using Change = std::function<void(std::vector<ScheduledReminder>&)>;
  std::vector<ScheduledReminder> Update(const Change& change, const Change& whileLocked = {});

  // Replaces the reminder with the same id, or adds it.
  static void Put(std::vector<ScheduledReminder>& reminders, ScheduledReminder reminder);
  // Removes the reminder with this id; whether there was one.
  static bool Remove(std::vector<ScheduledReminder>& reminders, int id);

  static std::string ToJson(const std::vector<ScheduledReminder>& reminders);
  // Throws std::runtime_error naming the problem.
  static std::vector<ScheduledReminder> FromJson(const std::string& text);

 private:
  std::vector<ScheduledReminder> ReadUnlocked() const;
  void WriteUnlocked(const std::vector<ScheduledReminder>& reminders) const;

  std::filesystem::path directory_;
};

}  // namespace platform
