#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace backend {

class SqliteConnection;

// Copies the write-ahead log back into the database on a thread of its own, so that no write
// pays for a checkpoint and its fsync.
class WalCheckpointer {
 public:
  // `restart` starts the log over on the writer's own connection, so it never waits for the writer.
  WalCheckpointer(const std::string& path, std::chrono::milliseconds interval, std::function<void()> restart);
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // Frames left in the log after a checkpoint in the given mode.
  static std::int64_t Checkpoint(SqliteConnection& connection, const char* pragma);

 private:
  // Each restart holds up the writes for a sync or two, so not more often than needed: 64 MB of
  // 8 KB pages, the size a log is cut back to.
  static constexpr std::int64_t kRestartFrames = 8192;

  void Run(std::string path);

  std::chrono::milliseconds interval_;
  std::function<void()> restart_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace backend
