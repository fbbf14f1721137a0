/*
 * Keeps string preferences in one SQLite table, either in a file or in memory under the same
 * interface. The constructors open, check and prepare the database; reads and writes then reuse
 * four prepared statements through the Statement guard. SQLite failures pass through CauseOf,
 * whose result lets PreferencesRecovery choose between replacing the file and playing on in
 * memory. Grouped writes go through PreferencesTransaction, which rolls back unless Commit
 * succeeded. Shared opens the common store on first use.
 */
#include "platform/preferences_store.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

#include "engine/run_on_load.h"
#include "platform/data_directory.h"
#include "platform/preferences_recovery.h"

namespace platform {

namespace {
std::unique_ptr<PreferencesStore>& SharedSlot() {
  static std::unique_ptr<PreferencesStore> store;
  return store;
}

// Less room than this on the data folder's disk counts as a full disk.
constexpr std::uintmax_t kFewBytes = 256 * 1024;

PreferencesFailure CauseOf(int code, const std::filesystem::path& file) {
  // The low byte is the primary result code; extended codes add detail above it.
  // SQLITE_IOERR_WRITE is 778, or 3 * 256 + 10, and 778 & 0xff gives 10, SQLITE_IOERR.
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return PreferencesFailure::Damaged;
    case SQLITE_FULL: return PreferencesFailure::Full;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return PreferencesFailure::Unwritable;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR: {
      // These two codes do not say why the file failed, so the disk is asked: first whether
      // something other than a file is there, then how much room is left.
      std::error_code error;
      if (std::filesystem::exists(file, error) && !std::filesystem::is_regular_file(file, error))
        return PreferencesFailure::Damaged;  // something else stands in its place
      // A bare file name has an empty parent path, which space cannot query, so the current folder
      // stands in.
      const auto space = std::filesystem::space(file.parent_path().empty() ? "." : file.parent_path(), error);
      if (!error && space.available < kFewBytes) return PreferencesFailure::Full;
      return PreferencesFailure::Unwritable;
    }
    default: return PreferencesFailure::Other;
  }
}

std::string Explain(PreferencesFailure cause, const std::string& detail) {
  switch (cause) {
    case PreferencesFailure::Damaged: return "the file is damaged or is not a preferences store (" + detail + ")";
    case PreferencesFailure::Unwritable: return "the data folder cannot be written (" + detail + ")";
    case PreferencesFailure::Full: return "the disk is full (" + detail + ")";
    case PreferencesFailure::Other: break;
  }
  return detail;
}
}  // namespace

// Resets a prepared statement on every way out, so it never holds the database busy.
class PreferencesStore::Statement {
 public:
  // Borrows the prepared statement; the store owns it and finalizes it in Close. Two guards on the
  // same statement must not overlap, since they would share its bindings and position.
  Statement(const PreferencesStore& store, sqlite3_stmt* statement) : store_(store), statement_(statement) {}
  ~Statement() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  Statement& Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the argument may be a temporary. Parameter
    // indexes start at 1, while those in Column start at 0.
    if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
      store_.Fail("bind");
    return *this;
  }
  // True while there is a row.
  bool Step() {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Fail throws, so no return value is needed here.
    store_.Fail("step");
  }
  std::string Column(int index) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
    // Asked after column_text, so the length counts the bytes of the UTF-8 text just returned.
    const int bytes = sqlite3_column_bytes(statement_, index);
    return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
  }

 private:
  const PreferencesStore& store_;
  sqlite3_stmt* statement_;
};

PreferencesStore::PreferencesStore(const std::filesystem::path& file) : file_(file) {
  // Stands outside the try because Open closes its own handle when it fails.
  Open(file_.c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  try {
    // Reading the schema first makes a file that is not a database fail before anything writes;
    // the quick check finds a damaged page before a pass runs into it.
    Execute("SELECT count(*) FROM sqlite_master");
    Execute("PRAGMA journal_mode=WAL");
    // In WAL mode NORMAL skips the sync at each commit. A power cut may lose the latest commits
    // but does not corrupt the database.
    Execute("PRAGMA synchronous=NORMAL");
    Execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
    std::string verdict;
    // A sound database gives the single row "ok"; problems come as other rows, joined here. If the
    // check itself fails, verdict is not "ok" either, so the file also counts as damaged.
    sqlite3_exec(
        db_, "PRAGMA quick_check",
        [](void* out, int, char** values, char**) {
          if (values[0]) *static_cast<std::string*>(out) += values[0];
          return 0;
        },
        &verdict, nullptr);
    if (verdict != "ok")
      throw PreferencesError("Preferences store " + file_.string() + ": " +
                                 Explain(PreferencesFailure::Damaged, "quick check: " + verdict),
                             PreferencesFailure::Damaged);
    Prepare();
  } catch (...) {
    // The destructor does not run for an object whose constructor threw, so the handle and any
    // prepared statements are released here.
    Close();
    throw;
  }
}

PreferencesStore::PreferencesStore(const std::filesystem::path& file, InMemoryTag) : file_(file), inMemory_(true) {
  Open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY);
  try {
    Execute("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
    Prepare();
  } catch (...) {
    Close();
    throw;
  }
}

std::unique_ptr<PreferencesStore> PreferencesStore::InMemory(const std::filesystem::path& file) {
  return std::unique_ptr<PreferencesStore>(new PreferencesStore(file, InMemoryTag{}));
}

void PreferencesStore::Open(const char* where, int flags) {
  // NOMUTEX leaves out the connection's own lock, so two threads must not use one store at the
  // same time.
  const int rc = sqlite3_open_v2(where, &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // The message belongs to the handle, so it is copied before the close.
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    const PreferencesFailure cause = CauseOf(rc, file_);
    throw PreferencesError("Preferences store " + file_.string() + " could not be opened: " + Explain(cause, message),
                           cause);
  }
  // Waits up to two seconds for another connection's lock before a call reports busy.
  sqlite3_busy_timeout(db_, 2000);
}

void PreferencesStore::Prepare() {
  auto prepare = [this](const char* sql, sqlite3_stmt** out) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) != SQLITE_OK) Fail("prepare");
  };
  prepare("SELECT value FROM preferences WHERE key = ?1", &get_);
  // An existing key has its value updated in place, so Set needs no lookup first.
  prepare("INSERT INTO preferences (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
          &set_);
  prepare("DELETE FROM preferences WHERE key = ?1", &delete_);
  prepare("SELECT key FROM preferences ORDER BY key", &keys_);
}

void PreferencesStore::Close() {
  // sqlite3_close refuses while statements are open, so they go first. Finalizing null does
  // nothing, which lets this run after a Prepare that failed halfway.
  for (sqlite3_stmt*& s : {std::ref(get_), std::ref(set_), std::ref(delete_), std::ref(keys_)}) {
    sqlite3_finalize(s);
    s = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

PreferencesStore::~PreferencesStore() {
  // TakeOver leaves the other store without a handle, and then there is nothing to release.
  if (!db_) return;
  // Called directly rather than through Execute, which could throw out of a destructor.
  if (inTransaction_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  Close();
}

// Moves the other store's database into this object, so references to this one stay valid. The
// content held here until now is dropped; the caller must have copied it across first.
void PreferencesStore::TakeOver(PreferencesStore& other) {
  if (inTransaction_) Rollback();
  Close();
  // After Close the handle and statements are null, so the swaps leave the other store empty and
  // its destructor returns at once.
  std::swap(file_, other.file_);
  std::swap(inMemory_, other.inMemory_);
  std::swap(db_, other.db_);
  std::swap(get_, other.get_);
  std::swap(set_, other.set_);
  std::swap(delete_, other.delete_);
  std::swap(keys_, other.keys_);
  inTransaction_ = std::exchange(other.inTransaction_, false);
}

PreferencesStore& PreferencesStore::Shared() {
  auto& slot = SharedSlot();
  if (!slot) slot = PreferencesRecovery::Open(DataDirectory::Get() / FileName);
  return *slot;
}

// References from Shared end here; the next call to Shared opens the store again.
void PreferencesStore::CloseShared() { SharedSlot().reset(); }

void PreferencesStore::Fail(const std::string& what) const {
  // Reads the connection's latest error, so no other SQLite call may come between the failure and
  // this line.
  const int rc = sqlite3_errcode(db_);
  const PreferencesFailure cause = CauseOf(rc, file_);
  throw PreferencesError(
      "Preferences store " + file_.string() + ": " + what + " failed: " + Explain(cause, sqlite3_errmsg(db_)), cause);
}

void PreferencesStore::Execute(const char* sql) {
  char* error = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    const std::string message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    const PreferencesFailure cause = CauseOf(rc, file_);
    throw PreferencesError("Preferences store " + file_.string() + ": " + Explain(cause, message), cause);
  }
}

void PreferencesStore::Checkpoint() {
  // A result that is not OK is ignored below: the commits are already in the log, and a later
  // checkpoint can move them.
  if (inMemory_) return;
  // TRUNCATE gives the log's room back to the disk; a reader that holds it back only delays this.
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

std::optional<std::string> PreferencesStore::Get(const std::string& key) {
  Statement statement(*this, get_);
  statement.Bind(1, key);
  // No row gives nullopt, while a stored empty string gives "", so Has and GetOr treat an empty
  // value as present.
  if (!statement.Step()) return std::nullopt;
  return statement.Column(0);
}

std::string PreferencesStore::GetOr(const std::string& key, const std::string& fallback) {
  auto value = Get(key);
  return value ? *value : fallback;
}

// Outside a transaction each Set commits by itself; many writes belong in a
// PreferencesTransaction, which makes them one unit.
void PreferencesStore::Set(const std::string& key, const std::string& value) {
  Statement statement(*this, set_);
  statement.Bind(1, key).Bind(2, value);
  statement.Step();
}

bool PreferencesStore::Has(const std::string& key) { return Get(key).has_value(); }

void PreferencesStore::Delete(const std::string& key) {
  Statement statement(*this, delete_);
  statement.Bind(1, key);
  statement.Step();
}

void PreferencesStore::DeleteAll(const std::vector<std::string>& keys) {
  // Begin refuses to nest, so inside an open transaction the deletes join it and its owner decides
  // on the commit.
  if (inTransaction_) {
    for (const auto& key : keys) Delete(key);
    return;
  }
  PreferencesTransaction transaction(*this);
  for (const auto& key : keys) Delete(key);
  transaction.Commit();
}

std::vector<std::string> PreferencesStore::Keys() {
  Statement statement(*this, keys_);
  std::vector<std::string> keys;
  while (statement.Step()) keys.push_back(statement.Column(0));
  return keys;
}

std::vector<std::pair<std::string, std::string>> PreferencesStore::Rows() {
  std::vector<std::pair<std::string, std::string>> rows;
  // Keys has finished and reset its statement before the first Get runs. The key is moved only
  // after the lookup that needs it.
  for (auto& key : Keys()) {
    auto value = Get(key);
    if (value) rows.emplace_back(std::move(key), std::move(*value));
  }
  return rows;
}

void PreferencesStore::Begin() {
  if (inTransaction_) throw PreferencesError("Preferences store " + file_.string() + ": a transaction is already open");
  // IMMEDIATE takes the write lock now, so a busy database fails here and not halfway through the
  // writes. The flag is set only once this has succeeded.
  Execute("BEGIN IMMEDIATE");
  inTransaction_ = true;
}

void PreferencesStore::Commit() {
  if (!inTransaction_) throw PreferencesError("Preferences store " + file_.string() + ": no transaction to commit");
  Execute("COMMIT");
  // If COMMIT throws, the flag stays set, so the guard's Rollback still acts. The checkpoint
  // follows because it cannot run inside the write transaction.
  inTransaction_ = false;
  Checkpoint();
}

void PreferencesStore::Rollback() {
  if (!inTransaction_) return;
  // Cleared first, so that a ROLLBACK that throws does not leave the store refusing every later
  // Begin.
  inTransaction_ = false;
  // A full disk or an I/O error has already rolled the transaction back.
  if (sqlite3_get_autocommit(db_)) return;
  Execute("ROLLBACK");
}

// If Begin throws, the guard was never built and its destructor does not run, so nothing is rolled
// back.
PreferencesTransaction::PreferencesTransaction(PreferencesStore& store) : store_(store) { store_.Begin(); }

PreferencesTransaction::~PreferencesTransaction() {
  if (done_) return;
  // Destructors must not throw, least of all while another exception is on its way, so a failed
  // rollback is only logged.
  try {
    store_.Rollback();
  } catch (const PreferencesError& e) {
    spdlog::error("{}", e.what());
  }
}

void PreferencesTransaction::Commit() {
  store_.Commit();
  // Reached only when the commit went through; after a throw done_ stays false and the destructor
  // rolls back.
  done_ = true;
}

}  // namespace platform

ENGINE_STATIC_RESET("PreferencesStore", [] { platform::PreferencesStore::CloseShared(); })
