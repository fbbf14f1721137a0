/*
 * Keeps the pending reminders in a JSON file, with a lock taken around each read and each change.
 * Update reads, changes, sorts and writes under one exclusive lock, while the Unlocked helpers
 * rely on their caller to hold it. Parsing and changing both end in the same sort, so two lists
 * with equal content also compare equal.
 */
#include "platform/notifications/reminder_schedule.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/file_lock.h"

namespace platform {

namespace {
void SortByFireTime(std::vector<ScheduledReminder>& reminders) {
  std::stable_sort(reminders.begin(), reminders.end(), [](const ScheduledReminder& a, const ScheduledReminder& b) {
    // Equal times fall back to the id, so the order does not depend on insertion.
    return a.fireAt != b.fireAt ? a.fireAt < b.fireAt : a.id < b.id;
  });
}
}  // namespace

ReminderSchedule::ReminderSchedule(std::filesystem::path directory) : directory_(std::move(directory)) {
  // A folder that cannot be made is not reported by the constructor.
  std::error_code ignored;
  std::filesystem::create_directories(directory_, ignored);
}

std::vector<ScheduledReminder> ReminderSchedule::Read() const {
  FileLock lock(LockFile(), FileLock::Mode::Shared);
  return ReadUnlocked();
}

std::vector<ScheduledReminder> ReminderSchedule::Update(const Change& change, const Change& whileLocked) {
  // Held from the read to the end of `whileLocked`; releasing it between read and write would let
  // another process's change be lost.
  FileLock lock(LockFile(), FileLock::Mode::Exclusive);
  auto reminders = ReadUnlocked();
  const auto before = reminders;
  change(reminders);
  SortByFireTime(reminders);
  // Putting back an identical reminder leaves the list equal after sorting, so nothing is written.
  // A missing file is created even for an empty list. If the write throws, `whileLocked` does not
  // run.
  if (reminders != before || !std::filesystem::exists(File())) WriteUnlocked(reminders);
  if (whileLocked) whileLocked(reminders);
  return reminders;
}

void ReminderSchedule::Put(std::vector<ScheduledReminder>& reminders, ScheduledReminder reminder) {
  // Removing first keeps ids unique; the new entry goes to the end, and the callers' sort puts it
  // in place.
  Remove(reminders, reminder.id);
  reminders.push_back(std::move(reminder));
}

bool ReminderSchedule::Remove(std::vector<ScheduledReminder>& reminders, int id) {
  return std::erase_if(reminders, [id](const ScheduledReminder& r) { return r.id == id; }) > 0;
}

std::string ReminderSchedule::ToJson(const std::vector<ScheduledReminder>& reminders) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& r : reminders)
    list.push_back({{"id", r.id}, {"fireAt", r.fireAt}, {"title", r.title}, {"message", r.message}});
  // Texts that are not UTF-8 are written with replacement characters, never refused.
  return nlohmann::json{{"reminders", list}}.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::vector<ScheduledReminder> ReminderSchedule::FromJson(const std::string& text) {
  std::vector<ScheduledReminder> reminders;
  try {
    const auto json = nlohmann::json::parse(text);
    for (const auto& entry : json.at("reminders")) {
      ScheduledReminder r;
      r.id = entry.at("id").get<int>();
      r.fireAt = entry.at("fireAt").get<std::int64_t>();
      r.title = entry.at("title").get<std::string>();
      r.message = entry.at("message").get<std::string>();
      // When an id occurs twice, the later entry wins. One entry with a missing or mistyped field
      // rejects the whole text.
      Put(reminders, std::move(r));
    }
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(e.what());
  }
  SortByFireTime(reminders);
  return reminders;
}

std::vector<ScheduledReminder> ReminderSchedule::ReadUnlocked() const {
  std::ifstream in(File(), std::ios::binary);
  // A file that cannot be opened, as before the first write, counts as empty without a warning.
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return FromJson(text.str());
  } catch (const std::exception& e) {
    spdlog::warn("Reminder schedule {} unreadable, taken as empty: {}", File().string(), e.what());
    return {};
  }
}

void ReminderSchedule::WriteUnlocked(const std::vector<ScheduledReminder>& reminders) const {
  // In the same folder as the real file, so the rename stays within one file system and replaces
  // the old schedule in one step.
  const auto temporary = directory_ / (std::string(kFileName) + ".new");
  const std::string text = ToJson(reminders);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  // A short write counts as a failure, so a truncated schedule never replaces the old one.
  bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  if (fd >= 0) {
    // The data must reach the disk before the rename, or a crash could leave the real name on an
    // incomplete file.
    written = ::fsync(fd) == 0 && written;
    ::close(fd);
  }
  std::error_code error;
  if (written) std::filesystem::rename(temporary, File(), error);
  if (!written || error) {
    // The previous schedule is still in place here; only the temporary file is dropped.
    std::filesystem::remove(temporary, error);
    throw std::runtime_error("Could not write the reminder schedule " + File().string());
  }
}

}  // namespace platform
