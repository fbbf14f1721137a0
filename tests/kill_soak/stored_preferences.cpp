#include "kill_soak/stored_preferences.h"

#include "platform/preferences_store.h"

namespace kill_soak {

std::map<std::string, std::string> ReadStoredPreferences(const std::filesystem::path& dataDir,
                                                         const std::filesystem::path& scratchDir) {
  namespace fs = std::filesystem;
  const std::string name = platform::PreferencesStore::FileName;
  std::map<std::string, std::string> values;
  if (!fs::exists(dataDir / name)) return values;
  fs::remove_all(scratchDir);
  fs::create_directories(scratchDir);
  // The shared-memory index is rebuilt from the log, so the database and its log are all it takes.
  for (const std::string suffix : {"", "-wal"})
    if (fs::exists(dataDir / (name + suffix))) fs::copy_file(dataDir / (name + suffix), scratchDir / (name + suffix));
  {
    platform::PreferencesStore copy(scratchDir / name);
    for (const auto& key : copy.Keys()) values[key] = copy.GetOr(key, "");
  }
  fs::remove_all(scratchDir);
  return values;
}

}  // namespace kill_soak
