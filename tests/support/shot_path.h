#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_support {

// Where a picture test keeps `name`.png: in the folder the environment variable
// `folderVariable` names, so a person can look at it, else in `fallback` (made when missing).
inline std::filesystem::path ShotPath(const char* folderVariable, const std::filesystem::path& fallback,
                                      const std::string& name) {
  const char* folder = std::getenv(folderVariable);
  const std::filesystem::path dir = folder && *folder ? std::filesystem::path(folder) : fallback;
  std::filesystem::create_directories(dir);
  return dir / (name + ".png");
}

}  // namespace testing_support
