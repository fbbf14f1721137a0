#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Why the store failed, in the terms a player or the save manager acts on.
enum class PreferencesFailure { Damaged, Unwritable, Full, Other };

class PreferencesError : public std::runtime_error {
 public:
  explicit PreferencesError(const std::string& message, PreferencesFailure cause = PreferencesFailure::Other)
      : std::runtime_error(message), cause_(cause) {}
  PreferencesFailure cause() const { return cause_; }

 private:
  PreferencesFailure cause_;
};

// String values by key in one SQLite file (prefs.sqlite in the data directory), one row per key.
// Every failure throws PreferencesError; the constructor reports a file that is not a readable
// database and never replaces it (PreferencesRecovery decides what to do with it).
class PreferencesStore {
 public:
  static constexpr const char* FileName = "prefs.sqlite";

  explicit PreferencesStore(const std::filesystem::path& file);
  // Kept in memory only, standing in for `file` until that can be written.
  static std::unique_ptr<PreferencesStore> InMemory(const std::filesystem::path& file);
  ~PreferencesStore();
  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;

  // The store of the current data directory, opened on first use; never fails (see
  // PreferencesRecovery).
  static PreferencesStore& Shared();
  static void CloseShared();

  bool InMemoryOnly() const { return inMemory_; }
  // Takes over the other store's database in place, so every holder of this store sees it.
  void TakeOver(PreferencesStore& other);

  std::optional<std::string> Get(const std::string& key);
  std::string GetOr(const std::string& key, const std::string& fallback);
  void Set(const std::string& key, const std::string& value);
  bool Has(const std::string& key);
  void Delete(const std::string& key);
  void DeleteAll(const std::vector<std::string>& keys);
  std::vector<std::string> Keys();
  std::vector<std::pair<std::string, std::string>> Rows();

  // Changes between Begin and Commit land together or not at all. No nesting.
  void Begin();
  void Commit();
  void Rollback();
  bool InTransaction() const { return inTransaction_; }

  const std::filesystem::path& file() const { return file_; }

 private:
  class Statement;
  struct InMemoryTag {};
  PreferencesStore(const std::filesystem::path& file, InMemoryTag);
  void Open(const char* where, int flags);
  void Prepare();
  void Close();
  void Execute(const char* sql);
  // The log after a pass goes back into the file, so the write-ahead log stays small.
  void Checkpoint();
  [[noreturn]] void Fail(const std::string& what) const;

  std::filesystem::path file_;
  bool inMemory_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* keys_ = nullptr;
  bool inTransaction_ = false;
};

// Rolls back unless committed, so an error part-way through a pass leaves the old values.
class PreferencesTransaction {
 public:
  explicit PreferencesTransaction(PreferencesStore& store);
  ~PreferencesTransaction();
  PreferencesTransaction(const PreferencesTransaction&) = delete;
  PreferencesTransaction& operator=(const PreferencesTransaction&) = delete;
  void Commit();

 private:
  PreferencesStore& store_;
  bool done_ = false;
};

}  // namespace platform
