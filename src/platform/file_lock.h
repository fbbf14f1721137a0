#pragma once

#include <filesystem>

namespace platform {

// An advisory lock on a file (flock), shared between processes; released when it dies.
class FileLock {
 public:
  enum class Mode { Shared, Exclusive };

  // Waits for the lock.
  FileLock(const std::filesystem::path& file, Mode mode);
  // Takes the lock only when nobody holds it; Held() says whether it did.
  static FileLock TryExclusive(const std::filesystem::path& file);
  ~FileLock();
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&&) = delete;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool Held() const { return held_; }
  void Release();

 private:
  FileLock() = default;
  int fd_ = -1;
  bool held_ = false;
};

}  // namespace platform
