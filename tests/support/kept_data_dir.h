#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

namespace testing_support {

// A data directory that outlives the test worlds started over it: the same device started
// again. Its name is unique to this process and object; it is removed with the object.
class KeptDataDir {
 public:
  explicit KeptDataDir(const std::string& name)
      : path_(std::filesystem::temp_directory_path() /
              ("brimvale-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(next_++))) {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    std::filesystem::create_directories(path_);
  }
  ~KeptDataDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  KeptDataDir(const KeptDataDir&) = delete;
  KeptDataDir& operator=(const KeptDataDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  static inline std::atomic<int> next_{0};
  std::filesystem::path path_;
};

}  // namespace testing_support
