#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class PreferencesError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// String values by key in one SQLite file (prefs.sqlite in the data directory), one row per key.
// Every failure throws PreferencesError; a file that is not a readable database is reported,
// never replaced.
class PreferencesStore {
 public:
  static constexpr const char* FileName = "prefs.sqlite";

  explicit PreferencesStore(const std::filesystem::path& file);
  ~PreferencesStore();
  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;

  // The store of the current data directory, opened on first use.
  static PreferencesStore& Shared();
  static void CloseShared();

  std::optional<std::string> Get(const std::string& key);
  std::string GetOr(const std::string& key, const std::string& fallback);
  void Set(const std::string& key, const std::string& value);
  bool Has(const std::string& key);
  void Delete(const std::string& key);
  void DeleteAll(const std::vector<std::string>& keys);
  std::vector<std::string> Keys();

  // Changes between Begin and Commit land together or not at all. No nesting.
  void Begin();
  void Commit();
  void Rollback();
  bool InTransaction() const { return inTransaction_; }

  const std::filesystem::path& file() const { return file_; }

 private:
  class Statement;
  void Execute(const char* sql);
  [[noreturn]] void Fail(const std::string& what) const;

  std::filesystem::path file_;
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
