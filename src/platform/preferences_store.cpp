#include "platform/preferences_store.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <memory>

#include "engine/run_on_load.h"
#include "platform/data_directory.h"

namespace platform {

namespace {
std::unique_ptr<PreferencesStore>& SharedSlot() {
  static std::unique_ptr<PreferencesStore> store;
  return store;
}
}  // namespace

// Resets a prepared statement on every way out, so it never holds the database busy.
class PreferencesStore::Statement {
 public:
  Statement(const PreferencesStore& store, sqlite3_stmt* statement) : store_(store), statement_(statement) {}
  ~Statement() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  Statement& Bind(int index, const std::string& text) {
    if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
      store_.Fail("bind");
    return *this;
  }
  // True while there is a row.
  bool Step() {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    store_.Fail("step");
  }
  std::string Column(int index) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
    const int bytes = sqlite3_column_bytes(statement_, index);
    return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
  }

 private:
  const PreferencesStore& store_;
  sqlite3_stmt* statement_;
};

PreferencesStore::PreferencesStore(const std::filesystem::path& file) : file_(file) {
  if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw PreferencesError("Preferences store " + file_.string() + " could not be opened: " + message);
  }
  sqlite3_busy_timeout(db_, 2000);
  try {
    // Reading the schema first makes a file that is not a database fail before anything writes.
    Execute("SELECT count(*) FROM sqlite_master");
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=NORMAL");
    Execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
    auto prepare = [this](const char* sql, sqlite3_stmt** out) {
      if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) != SQLITE_OK) Fail("prepare");
    };
    prepare("SELECT value FROM preferences WHERE key = ?1", &get_);
    prepare("INSERT INTO preferences (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
            &set_);
    prepare("DELETE FROM preferences WHERE key = ?1", &delete_);
    prepare("SELECT key FROM preferences ORDER BY key", &keys_);
  } catch (...) {
    for (sqlite3_stmt* s : {get_, set_, delete_, keys_}) sqlite3_finalize(s);
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

PreferencesStore::~PreferencesStore() {
  if (!db_) return;
  if (inTransaction_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  for (sqlite3_stmt* s : {get_, set_, delete_, keys_}) sqlite3_finalize(s);
  sqlite3_close(db_);
}

PreferencesStore& PreferencesStore::Shared() {
  auto& slot = SharedSlot();
  if (!slot) slot = std::make_unique<PreferencesStore>(DataDirectory::Get() / FileName);
  return *slot;
}

void PreferencesStore::CloseShared() { SharedSlot().reset(); }

void PreferencesStore::Fail(const std::string& what) const {
  throw PreferencesError("Preferences store " + file_.string() + ": " + what + " failed: " + sqlite3_errmsg(db_));
}

void PreferencesStore::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw PreferencesError("Preferences store " + file_.string() + ": " + message);
  }
}

std::optional<std::string> PreferencesStore::Get(const std::string& key) {
  Statement statement(*this, get_);
  statement.Bind(1, key);
  if (!statement.Step()) return std::nullopt;
  return statement.Column(0);
}

std::string PreferencesStore::GetOr(const std::string& key, const std::string& fallback) {
  auto value = Get(key);
  return value ? *value : fallback;
}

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

void PreferencesStore::Begin() {
  if (inTransaction_) throw PreferencesError("Preferences store " + file_.string() + ": a transaction is already open");
  Execute("BEGIN IMMEDIATE");
  inTransaction_ = true;
}

void PreferencesStore::Commit() {
  if (!inTransaction_) throw PreferencesError("Preferences store " + file_.string() + ": no transaction to commit");
  Execute("COMMIT");
  inTransaction_ = false;
}

void PreferencesStore::Rollback() {
  if (!inTransaction_) return;
  inTransaction_ = false;
  Execute("ROLLBACK");
}

PreferencesTransaction::PreferencesTransaction(PreferencesStore& store) : store_(store) { store_.Begin(); }

PreferencesTransaction::~PreferencesTransaction() {
  if (done_) return;
  try {
    store_.Rollback();
  } catch (const PreferencesError& e) {
    spdlog::error("{}", e.what());
  }
}

void PreferencesTransaction::Commit() {
  store_.Commit();
  done_ = true;
}

}  // namespace platform

ENGINE_STATIC_RESET("PreferencesStore", [] { platform::PreferencesStore::CloseShared(); })
