#include "sqlite_connection.h"

#include <sqlite3.h>

#include <thread>

namespace backend {
namespace {

// The library counts every allocation under one process-wide mutex, which the request threads
// then queue on. Takes effect only before the library's first use in the process.
void StopMemoryStatistics() {
  static const bool stopped = [] { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK; }();
  (void)stopped;
}

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path) : path_(path) {
  StopMemoryStatistics();
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw StorageError("cannot open database " + path + ": " + message);
  }
  // Writers are serialised in-process; the timeout covers other processes holding the file.
  sqlite3_busy_timeout(db_, 5000);
  Execute("PRAGMA foreign_keys=ON");
  Execute("PRAGMA synchronous=NORMAL");
}

SqliteConnection::~SqliteConnection() {
  statements_.clear();
  sqlite3_close(db_);
}

void SqliteConnection::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw StorageError("database " + path_ + ": " + message);
  }
}

StatementUse SqliteConnection::Prepare(const char* sql) {
  auto& slot = statements_[sql];
  if (!slot) slot = std::make_unique<SqliteStatement>(db_, sql);
  return StatementUse(*slot);
}

void SqliteConnection::SetBusyPollInterval(std::chrono::microseconds interval) {
  busy_poll_interval_ = interval;
  busy_poll_limit_ = static_cast<int>(std::chrono::microseconds(std::chrono::seconds(5)) / interval);
  sqlite3_busy_handler(
      db_,
      [](void* self, int attempts) {
        const auto& connection = *static_cast<SqliteConnection*>(self);
        if (attempts >= connection.busy_poll_limit_) return 0;
        std::this_thread::sleep_for(connection.busy_poll_interval_);
        return 1;
      },
      this);
}

std::int64_t SqliteConnection::Changes() const { return sqlite3_changes64(db_); }

}  // namespace backend
