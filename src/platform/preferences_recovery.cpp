/*
 * Turns a failed open of the preferences file into a usable store. Open sends damage to
 * ReplaceDamaged, which salvages the rows, moves the file away and fills a fresh one; other
 * failures, and a replacement that fails, end in KeepInMemory. TryToPersist later leads from
 * memory back to the file. Both ways out leave a text in one shared notice slot, where a newer
 * text replaces one not yet taken.
 */
#include "platform/preferences_recovery.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <ctime>
#include <map>
#include <system_error>

#include "engine/run_on_load.h"

namespace platform {

namespace {

std::optional<std::string>& PendingNotice() {
  static std::optional<std::string> notice;
  return notice;
}

// Local time as digits and one dash, without colons or spaces, so the text fits in a file name.
std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Reads rows until the first one that does not read, from the front and then from the back,
// so a damaged page in the middle loses only the rows on it.
void ReadRows(sqlite3* db, std::map<std::string, std::string>& out) {
  // If the third of five rows is unreadable, the first pass yields rows 1 and 2 and the second
  // yields 5 and 4.
  for (const char* sql : {"SELECT key, value FROM preferences ORDER BY rowid",
                          "SELECT key, value FROM preferences ORDER BY rowid DESC"}) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
      sqlite3_finalize(statement);
      return;
    }
    // Damage and the normal end both stop this loop; either way the rows read so far are kept.
    while (sqlite3_step(statement) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
      if (!key || !value) continue;
      // try_emplace keeps the first value found, so the second pass only adds keys the first did
      // not reach. The explicit byte counts preserve text with embedded zero bytes.
      out.try_emplace(std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0))),
                      std::string(value, static_cast<std::size_t>(sqlite3_column_bytes(statement, 1))));
    }
    sqlite3_finalize(statement);
  }
}

}  // namespace

std::unique_ptr<PreferencesStore> PreferencesRecovery::Open(const std::filesystem::path& file) {
  try {
    return std::make_unique<PreferencesStore>(file);
  } catch (const PreferencesError& error) {
    // Declared here because ReplaceDamaged fills it even when it returns null; KeepInMemory then
    // starts from what was already salvaged.
    Rows rows;
    if (error.cause() == PreferencesFailure::Damaged)
      if (auto store = ReplaceDamaged(file, rows, error)) return store;
    return KeepInMemory(file, std::move(rows), error);
  }
}

PreferencesRecovery::Rows PreferencesRecovery::Salvage(const std::filesystem::path& file) {
  std::error_code error;
  // A missing file, or a directory in its place, has no rows to read.
  if (!std::filesystem::is_regular_file(file, error)) return {};
  std::map<std::string, std::string> found;
  // As it is, with its write-ahead log; then as a plain file, for a folder where the log's
  // index cannot be made.
  const std::string plain = file.string();
  // immutable makes SQLite skip locking and the write-ahead log, so entries found only in the log
  // are not seen. That is why this name is tried second.
  const std::string immutable = "file:" + plain + "?immutable=1";
  for (const auto& [name, flags] : {std::pair{plain, SQLITE_OPEN_READONLY},
                                    std::pair{immutable, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}}) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK) ReadRows(db, found);
    // A failed open can still hand back a handle, so it is closed in either case; closing null
    // does nothing.
    sqlite3_close(db);
    if (!found.empty()) break;
  }
  return Rows(found.begin(), found.end());
}

std::filesystem::path PreferencesRecovery::MoveAside(const std::filesystem::path& file) {
  const std::string base = file.string() + ".damaged-" + TimeStamp();
  std::filesystem::path aside = base;
  std::error_code error;
  // A second file within the same second gets "-2", the next "-3", so an earlier copy is not
  // overwritten.
  for (int n = 2; std::filesystem::exists(aside, error); ++n) aside = base + "-" + std::to_string(n);
  std::filesystem::rename(file, aside, error);
  if (error) {
    spdlog::error("The damaged preferences store {} cannot be moved aside: {}", file.string(), error.message());
    return {};
  }
  // A log left behind would lie beside the fresh database under its name. With the same new base
  // name, it also stays paired with the file it belongs to.
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::filesystem::path companion = file.string() + suffix;
    if (std::filesystem::exists(companion, error)) std::filesystem::rename(companion, aside.string() + suffix, error);
  }
  return aside;
}

void PreferencesRecovery::Write(PreferencesStore& store, const Rows& rows) {
  // One transaction for all rows: if a Set throws, the destructor rolls back and no partial copy
  // remains.
  PreferencesTransaction transaction(store);
  for (const auto& [key, value] : rows) store.Set(key, value);
  transaction.Commit();
}

std::unique_ptr<PreferencesStore> PreferencesRecovery::ReplaceDamaged(const std::filesystem::path& file, Rows& rows,
                                                                      const PreferencesError& error) {
  // Salvage comes before the move, while the file and its log still have their original names.
  rows = Salvage(file);
  const std::filesystem::path aside = MoveAside(file);
  // With the old file still in place no fresh one can be made, so null sends Open on to memory.
  if (aside.empty()) return nullptr;
  try {
    auto store = std::make_unique<PreferencesStore>(file);
    Write(*store, rows);
    spdlog::error("{}. It is kept as {}; {} of its entries were carried into a fresh store", error.what(),
                  aside.string(), rows.size());
    Notify("Your saved game was damaged. What could still be read was kept. The old file is kept in the data "
           "folder as " +
           aside.filename().string() + ".");
    return store;
  } catch (const PreferencesError& fresh) {
    spdlog::error("No fresh preferences store could replace the damaged one (kept as {}): {}", aside.string(),
                  fresh.what());
    // The file now lies at its new path, so a second attempt has to read from there.
    if (rows.empty()) rows = Salvage(aside);
    return nullptr;
  }
}

std::unique_ptr<PreferencesStore> PreferencesRecovery::KeepInMemory(const std::filesystem::path& file, Rows rows,
                                                                    const PreferencesError& error) {
  // For failures other than damage this is the first read of the file.
  if (rows.empty()) rows = Salvage(file);
  // The store remembers the path although it lives in memory; TryToPersist opens that path later.
  auto store = PreferencesStore::InMemory(file);
  Write(*store, rows);
  spdlog::error("{}. Progress is kept in memory only ({} entries read); every save tries the file again",
                error.what(), rows.size());
  std::string why = "the data folder cannot be written";
  if (error.cause() == PreferencesFailure::Full) why = "the disk is full";
  if (error.cause() == PreferencesFailure::Damaged) why = "the saved game is damaged and cannot be replaced";
  Notify("Progress cannot be saved: " + why + ". You can keep playing; the game keeps trying to save.");
  return store;
}

bool PreferencesRecovery::TryToPersist(PreferencesStore& store) {
  if (!store.InMemoryOnly()) return true;
  try {
    // Opening and writing go through a separate store, so a failure in either leaves the in-memory
    // one untouched. TakeOver comes last, once the rows are committed.
    PreferencesStore file(store.file());
    Write(file, store.Rows());
    store.TakeOver(file);
    spdlog::info("Preferences are stored in {} again", store.file().string());
    Notify("Progress is being saved again.");
    return true;
  } catch (const PreferencesError&) {
    return false;  // said once when the store was opened
  }
}

std::optional<std::string> PreferencesRecovery::TakeNotice() { return std::exchange(PendingNotice(), std::nullopt); }

void PreferencesRecovery::Notify(std::string text) { PendingNotice() = std::move(text); }

void PreferencesRecovery::ResetStatics() { PendingNotice().reset(); }

}  // namespace platform

ENGINE_STATIC_RESET("PreferencesRecovery", [] { platform::PreferencesRecovery::ResetStatics(); })
