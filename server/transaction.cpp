/*
 * Begins on construction and rolls back on destruction unless Commit succeeded. Write mode takes
 * the write lock at once instead of at the first write.
 */
#include "transaction.h"

#include <spdlog/spdlog.h>

namespace backend {

Transaction::Transaction(SqliteConnection& connection, Mode mode) : connection_(connection) {
  // Prepared once per connection: these run twice per request.
  connection_.Prepare(mode == Mode::Write ? "BEGIN IMMEDIATE" : "BEGIN")->Run();
  open_ = true;
}

Transaction::~Transaction() {
  if (!open_) return;
  try {
    connection_.Prepare("ROLLBACK")->Run();
  } catch (const StorageError& error) {
    spdlog::error("rollback failed: {}", error.what());
  }
}

void Transaction::Commit() {
  connection_.Prepare("COMMIT")->Run();
  // Reached only if COMMIT succeeded; otherwise the destructor still rolls back.
  open_ = false;
}

}  // namespace backend
