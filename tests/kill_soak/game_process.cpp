/*
 * Starts one child program with posix_spawn, its output appended to a log file, and collects its
 * exit status at most once. HasExited polls without blocking and KillNow blocks until the process
 * is gone. Both record the result in reaped_, after which pid_ is neither signalled nor waited on
 * again, because the system may give that number to another process.
 */
#include "kill_soak/game_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace kill_soak {

GameProcess::GameProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& logFile) {
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers lead into words, so words must not grow or change until the spawn is done.
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // File actions run in the order added: standard output already leads to the log when standard
  // error becomes its copy.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  const int spawned = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    // posix_spawn returns the error number itself, and pid_ is not dependable after a failure; -1
    // keeps Started() false.
    pid_ = -1;
    failure_ = "cannot start " + program.string() + ": " + std::strerror(spawned);
  }
}

GameProcess::~GameProcess() {
  if (Started() && !reaped_) KillNow();
}

bool GameProcess::HasExited() {
  if (!Started() || reaped_) return true;
  if (::waitpid(pid_, &status_, WNOHANG) == pid_) reaped_ = true;
  return reaped_;
}

int GameProcess::KillNow() {
  if (!Started()) return 0;
  if (!reaped_) {
    ::kill(pid_, SIGKILL);
    // A signal handled by the test process can interrupt the wait, which is then taken up again.
    while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
  }
  return status_;
}

std::filesystem::path GameProgramPath() {
  if (const char* path = std::getenv("BRIMVALE_GAME_PROGRAM"); path && *path) return path;
#ifdef BRIMVALE_GAME_PROGRAM
  return BRIMVALE_GAME_PROGRAM;
#else
  return {};
#endif
}

}  // namespace kill_soak
