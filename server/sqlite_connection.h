#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>

#include "sqlite_statement.h"

namespace backend {

// One SQLite connection with its cache of prepared statements. Used by one thread at a time.
class SqliteConnection {
 public:
  explicit SqliteConnection(const std::string& path);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Fixed statements only (pragmas, schema, BEGIN/COMMIT); never text from a request.
  void Execute(const char* sql);
  StatementUse Prepare(const char* sql);
  std::int64_t Changes() const;
  // Retries a busy database every `interval` (for at most five seconds) instead of backing off.
  void SetBusyPollInterval(std::chrono::microseconds interval);

 private:
  std::string path_;
  sqlite3* db_ = nullptr;
  int busy_poll_limit_ = 0;
  std::chrono::microseconds busy_poll_interval_{0};
  std::unordered_map<std::string, std::unique_ptr<SqliteStatement>> statements_;
};

}  // namespace backend
