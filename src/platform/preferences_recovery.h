#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/preferences_store.h"

namespace platform {

// Opens the preferences store so that the game always starts, whatever state the file is in:
// - a file that is damaged or is not a store (or something else in its place) is moved aside
//   as prefs.sqlite.damaged-<time>, with its -wal and -shm, and every row that still reads is
//   carried into a fresh store;
// - when the data folder cannot be written (read-only, full disk), the rows that read are
//   kept in memory and the game plays on; every save pass tries the file again.
// Either way the player is told once, through TakeNotice.
class PreferencesRecovery {
 public:
  using Rows = std::vector<std::pair<std::string, std::string>>;

  static std::unique_ptr<PreferencesStore> Open(const std::filesystem::path& file);

  // For a store kept in memory: tries the file again and, when it opens, writes every row into
  // it and goes on with the file. True when the store is backed by its file.
  static bool TryToPersist(PreferencesStore& store);

  // Every row of the file that can still be read; nothing for a file that does not open.
  static Rows Salvage(const std::filesystem::path& file);

  // What the player should be told about the store, once; empty when there is nothing new.
  static std::optional<std::string> TakeNotice();
  static void Notify(std::string text);
  static void ResetStatics();

 private:
  static std::unique_ptr<PreferencesStore> ReplaceDamaged(const std::filesystem::path& file, Rows& rows,
                                                          const PreferencesError& error);
  static std::unique_ptr<PreferencesStore> KeepInMemory(const std::filesystem::path& file, Rows rows,
                                                        const PreferencesError& error);
  static std::filesystem::path MoveAside(const std::filesystem::path& file);
  static void Write(PreferencesStore& store, const Rows& rows);
};

}  // namespace platform
