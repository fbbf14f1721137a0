/*
 * Holds a flock lock through an open descriptor, creating the lock file if needed; the object
 * owning the descriptor owns the lock.
 */
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {
int OpenLockFile(const std::filesystem::path& file) {
  // O_CLOEXEC keeps a program started by exec from inheriting the descriptor, which would keep the
  // lock held after Release.
  return ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}
}  // namespace

FileLock::FileLock(const std::filesystem::path& file, Mode mode) : fd_(OpenLockFile(file)) {
  if (fd_ < 0) return;
  int done;
  // A signal can interrupt the wait, so EINTR retries; another error leaves Held() false.
  while ((done = flock(fd_, mode == Mode::Shared ? LOCK_SH : LOCK_EX)) != 0 && errno == EINTR) {
  }
  held_ = done == 0;
}

FileLock FileLock::TryExclusive(const std::filesystem::path& file) {
  FileLock lock;
  lock.fd_ = OpenLockFile(file);
  if (lock.fd_ >= 0) lock.held_ = flock(lock.fd_, LOCK_EX | LOCK_NB) == 0;
  return lock;
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_), held_(other.held_) {
  // The source gives up the descriptor so that its destructor cannot close it.
  other.fd_ = -1;
  other.held_ = false;
}

FileLock::~FileLock() { Release(); }

void FileLock::Release() {
  if (fd_ >= 0) ::close(fd_);  // closing drops the lock
  fd_ = -1;
  held_ = false;
}

}  // namespace platform
