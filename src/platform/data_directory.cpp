/*
 * Keeps one directory path for the whole process, chosen by Set or worked out by the first Get
 * that finds it empty.
 */
#include "platform/data_directory.h"

#include <cstdlib>

namespace platform {

namespace {
std::filesystem::path& Chosen() {
  static std::filesystem::path chosen;
  return chosen;
}
std::filesystem::path DefaultDirectory() {
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "brimvale";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "brimvale";
  return std::filesystem::temp_directory_path() / "brimvale";
}
}  // namespace

std::filesystem::path DataDirectory::Get() {
  if (Chosen().empty()) Chosen() = DefaultDirectory();
  // A failed creation is not reported here; the path is returned regardless, so callers notice
  // when they open a file.
  std::error_code ignored;
  std::filesystem::create_directories(Chosen(), ignored);
  return Chosen();
}

void DataDirectory::Set(std::filesystem::path directory) { Chosen() = std::move(directory); }
void DataDirectory::Reset() { Chosen().clear(); }

}  // namespace platform
