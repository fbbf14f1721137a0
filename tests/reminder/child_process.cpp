/*
 * Starts a program with posix_spawnp, sends its output to a file and makes sure it is collected in
 * the end. Waiting polls without blocking, and a flag records that the process has been reaped,
 * after which its pid is not used again. Stopping asks with SIGTERM first and turns to SIGKILL
 * after three seconds. Tests read a program's first words by polling its output file.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace reminder_tests {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& outputFile) {
  // The spawn call wants pointers to mutable characters; these copies own them and must not change
  // once the pointers are taken.
  std::vector<std::string> copies = argv;
  std::vector<char*> pointers;
  for (auto& a : copies) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // File actions run in the order added, so standard error is duplicated after standard output
  // already points at the file.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  if (posix_spawnp(&pid_, copies[0].c_str(), &actions, nullptr, pointers.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() { Stop(); }

int ChildProcess::WaitForExit(double seconds) {
  if (!Started() || reaped_) return -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      reaped_ = true;
      // Death by a signal also gives -1, the same as running out of time; only reaped_ tells the
      // two apart.
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

void ChildProcess::Stop() {
  if (!Started() || reaped_) return;
  kill(pid_, SIGTERM);
  // A program that SIGTERM ended gives -1 too, so without the reaped_ check a pid already given
  // back would be signalled.
  if (WaitForExit(3.0) == -1 && !reaped_) {
    kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
  }
}

std::string WaitForFirstLine(const std::filesystem::path& file, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Without a newline the line may be only half written, so the file is opened and read again on
    // the next round.
    if (const auto end = text.find('\n'); end != std::string::npos) return text.substr(0, end);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return {};
}

}  // namespace reminder_tests
