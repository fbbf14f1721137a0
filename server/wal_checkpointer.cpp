#include "wal_checkpointer.h"

#include <spdlog/spdlog.h>

#include "sqlite_connection.h"

namespace backend {

WalCheckpointer::WalCheckpointer(const std::string& path, std::chrono::milliseconds interval,
                                 std::function<void()> restart)
    : interval_(interval), restart_(std::move(restart)), thread_(&WalCheckpointer::Run, this, path) {}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

std::int64_t WalCheckpointer::Checkpoint(SqliteConnection& connection, const char* pragma) {
  auto result = connection.Prepare(pragma);
  if (!result->Step()) return 0;
  return result->Int(1);  // frames in the log
}

void WalCheckpointer::Run(std::string path) {
  try {
    SqliteConnection connection(path);
    // A log that has grown past this is cut back to it after a restart.
    connection.Execute("PRAGMA journal_size_limit=67108864");
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, interval_, [this] { return stopping_; })) {
      lock.unlock();
      // Passive copies what it can without waiting for anyone. Under steady load some reader is
      // always inside the log, so it is never started over on its own and grows without end; a
      // restart waits for the readers (holding up writes for that long) and starts it from the top.
      try {
        if (Checkpoint(connection, "PRAGMA wal_checkpoint(PASSIVE)") >= kRestartFrames) restart_();
      } catch (const StorageError& error) {
        spdlog::warn("checkpoint skipped: {}", error.what());
      }
      lock.lock();
    }
  } catch (const std::exception& error) {
    spdlog::error("checkpoints stopped: {}", error.what());
  }
}

}  // namespace backend
