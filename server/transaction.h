#pragma once

#include "sqlite_connection.h"

namespace backend {

// One request's transaction: rolled back unless committed.
class Transaction {
 public:
  enum class Mode { Read, Write };

  Transaction(SqliteConnection& connection, Mode mode);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void Commit();

 private:
  SqliteConnection& connection_;
  bool open_ = false;
};

}  // namespace backend
