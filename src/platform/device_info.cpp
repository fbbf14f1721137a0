/*
 * Supplies a device identifier that survives restarts and a model name, both worked out on first
 * request and then cached. The identifier comes from a file in the data directory, or is generated
 * and written there when the file holds no valid one. After a change of data directory, Reset has
 * to run before the new directory's identifier is seen.
 */
#include "platform/device_info.h"

#include <spdlog/spdlog.h>
#include <sys/utsname.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <random>
#include <system_error>

#include "engine/run_on_load.h"
#include "platform/data_directory.h"
#include "platform/launch_settings.h"

namespace platform {

namespace {

constexpr std::size_t IdentifierLength = 32;

std::optional<std::string>& CachedIdentifier() {
  static std::optional<std::string> id;
  return id;
}
std::optional<std::string>& CachedModel() {
  static std::optional<std::string> model;
  return model;
}

// Accepts exactly 32 lower-case hex digits, so an upper-case digit or the empty text of a missing
// file leads to a new identifier.
bool LooksLikeIdentifier(const std::string& text) {
  return text.size() == IdentifierLength &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string NewIdentifier() {
  std::random_device entropy;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id;
  for (std::size_t i = 0; i < IdentifierLength; ++i) id += "0123456789abcdef"[digit(entropy)];
  return id;
}

// A file that cannot be opened gives an empty string. getline also drops the newline that
// WriteIdentifier adds.
std::string ReadIdentifier(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string text;
  std::getline(in, text);
  return text;
}

// Written beside and renamed, so a crash never leaves half an identifier.
bool WriteIdentifier(const std::filesystem::path& file, const std::string& id) {
  const auto temporary = file.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << id << '\n';
    // Flushing brings write errors to light before the rename can replace the existing file.
    if (!out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, file, error);
  return !error;
}

std::string MachineName() {
  utsname names{};
  if (uname(&names) != 0) return "unknown";
  return std::string(names.sysname) + " " + names.machine;
}

}  // namespace

const std::string& DeviceInfo::UniqueIdentifier() {
  auto& cached = CachedIdentifier();
  if (cached) return *cached;
  const auto file = DataDirectory::Get() / IdentifierFileName;
  std::string id = ReadIdentifier(file);
  if (!LooksLikeIdentifier(id)) {
    // A missing file is normal on a first run, so only a file that exists with bad content is
    // logged.
    if (std::filesystem::exists(file)) spdlog::error("Device identifier file {} is unreadable; making a new one", file.string());
    id = NewIdentifier();
    // The new identifier is still cached and used for this run, but the next start will not find
    // it.
    if (!WriteIdentifier(file, id)) spdlog::error("Device identifier could not be kept in {}", file.string());
  }
  cached = id;
  return *cached;
}

const std::string& DeviceInfo::ModelName() {
  // The name stays as first built, even if the launch settings change, until Reset.
  auto& cached = CachedModel();
  if (!cached) {
    cached = LaunchSettings::Current().IsAndroid() ? "Brimvale stand-in phone (" + MachineName() + ")"
                                                   : "Desktop " + MachineName();
  }
  return *cached;
}

void DeviceInfo::Reset() {
  CachedIdentifier().reset();
  CachedModel().reset();
}

}  // namespace platform

ENGINE_STATIC_RESET("DeviceInfo", [] { platform::DeviceInfo::Reset(); })
