#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace kill_soak {

// Every key and value of a data directory's preferences store, read from a copy of its files:
// opening the store itself would recover and checkpoint its log, and the next run must start
// on the files exactly as the kill left them.
std::map<std::string, std::string> ReadStoredPreferences(const std::filesystem::path& dataDir,
                                                         const std::filesystem::path& scratchDir);

}  // namespace kill_soak
