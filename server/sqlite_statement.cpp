/*
 * Wraps one SQLite statement: prepare it, bind values, step through the rows, read columns, then
 * reset for the next use. Library errors become a StorageError naming the database file and the
 * failed action. Parameter indexes start at 1, column indexes at 0.
 */
#include "sqlite_statement.h"

#include <sqlite3.h>

namespace backend {
namespace {

// "database /srv/accounts.sqlite: step failed: disk I/O error"
std::string Failure(sqlite3* db, const char* what) {
  const char* file = sqlite3_db_filename(db, "main");
  return std::string("database ") + (file && *file ? file : "(in memory)") + ": " + what + " failed: " +
         sqlite3_errmsg(db);
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
  // The length is passed along, so the text need not end in a null byte.
  const int result = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                        &statement_, nullptr);
  if (result != SQLITE_OK) throw StorageError(Failure(db_, "prepare"));
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
  Check(sqlite3_bind_int64(statement_, index, value));
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's buffer may go away before
  // the step.
  Check(sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
  return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, const void* data, std::size_t size) {
  Check(sqlite3_bind_blob64(statement_, index, data, size, SQLITE_TRANSIENT));
  return *this;
}

bool SqliteStatement::Step() {
  const int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  throw StorageError(Failure(db_, "step"));
}

void SqliteStatement::Run() {
  while (Step()) {
  }
}

std::int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqliteStatement::Text(int column) const {
  const auto* text = sqlite3_column_text(statement_, column);
  // Asked after the text, since fetching it may convert the value and change its byte count. NULL
  // reads as an empty string; IsNull tells the two apart.
  const int size = sqlite3_column_bytes(statement_, column);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)) : std::string();
}

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

void SqliteStatement::Reset() {
  sqlite3_reset(statement_);
  // A reset alone keeps the old bindings; clearing them makes parameters left unbound next time
  // NULL.
  sqlite3_clear_bindings(statement_);
}

void SqliteStatement::Check(int result) const {
  if (result != SQLITE_OK) throw StorageError(Failure(db_, "bind"));
}

}  // namespace backend
