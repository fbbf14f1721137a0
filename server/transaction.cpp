#include "transaction.h"

#include <spdlog/spdlog.h>

namespace backend {

Transaction::Transaction(SqliteConnection& connection, Mode mode) : connection_(connection) {
  connection_.Execute(mode == Mode::Write ? "BEGIN IMMEDIATE" : "BEGIN");
  open_ = true;
}

Transaction::~Transaction() {
  if (!open_) return;
  try {
    connection_.Execute("ROLLBACK");
  } catch (const StorageError& error) {
    spdlog::error("rollback failed: {}", error.what());
  }
}

void Transaction::Commit() {
  connection_.Execute("COMMIT");
  open_ = false;
}

}  // namespace backend
