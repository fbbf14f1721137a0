/*
 * Spawns a program with rewired standard streams, gathers what it prints until end of file or the
 * deadline, then reaps it. One deadline covers both the reading and the waiting, so time spent on
 * output is taken from the time left to exit. A failure up to and including the spawn leaves
 * started false and puts the reason in failure; after that, exitCode and timedOut tell how the run
 * went.
 */
#include "platform/process_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

extern char** environ;

namespace platform {

namespace {

struct SpawnSetup {
  posix_spawn_file_actions_t actions{};
  SpawnSetup() { posix_spawn_file_actions_init(&actions); }
  ~SpawnSetup() { posix_spawn_file_actions_destroy(&actions); }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

// Real exit codes lie between 0 and 255, so -1 can stand for an end by signal.
int ExitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// Waits for the program until the deadline, then kills it; -1 when it did not end by itself.
int WaitUntil(pid_t pid, std::chrono::steady_clock::time_point deadline, bool& timedOut) {
  int status = 0;
  for (;;) {
    // Asked before the clock is checked: a program that has already ended keeps its own exit code
    // even if reading its output used up the whole timeout.
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return ExitCodeOf(status);
    if (done < 0 && errno != EINTR) return -1;
    if (std::chrono::steady_clock::now() >= deadline) break;
    usleep(2000);
  }
  timedOut = true;
  kill(pid, SIGKILL);
  // Reaps the killed program so that no zombie stays behind; an interrupting signal only repeats
  // the wait.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return -1;
}

}  // namespace

ProcessRunner::Result ProcessRunner::Run(const std::vector<std::string>& argv, double timeoutSeconds) {
  return Start(argv, timeoutSeconds, true);
}

ProcessRunner::Result ProcessRunner::RunQuietly(const std::vector<std::string>& argv, double timeoutSeconds) {
  return Start(argv, timeoutSeconds, false);
}

ProcessRunner::Result ProcessRunner::Start(const std::vector<std::string>& argv, double timeoutSeconds,
                                           bool captureOutput) {
  Result result;
  if (argv.empty()) {
    result.failure = "no program named";
    return result;
  }
  // Close-on-exec keeps programs started from other threads from inheriting the write end, which
  // would hold back end of file here.
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
    result.failure = std::strerror(errno);
    return result;
  }
  SpawnSetup setup;
  posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (captureOutput) {
    posix_spawn_file_actions_adddup2(&setup.actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&setup.actions, pipeEnds[1], STDERR_FILENO);
  } else {
    // Standard output must be redirected first, since standard error then copies it.
    posix_spawn_file_actions_addopen(&setup.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&setup.actions, STDOUT_FILENO, STDERR_FILENO);
  }
  // Comes last because the dup2 actions above still need the pipe's descriptor in the child.
  posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1);

  // The spawn calls want mutable, null-terminated pointers, so they point into these copies, which
  // must outlive the call.
  std::vector<std::string> copies = argv;
  std::vector<char*> pointers;
  for (auto& argument : copies) pointers.push_back(argument.data());
  pointers.push_back(nullptr);

  pid_t pid = 0;
  const int error = argv[0].find('/') == std::string::npos
                        ? posix_spawnp(&pid, argv[0].c_str(), &setup.actions, nullptr, pointers.data(), environ)
                        : posix_spawn(&pid, argv[0].c_str(), &setup.actions, nullptr, pointers.data(), environ);
  // Our own write end has to go, or read would never report end of file.
  close(pipeEnds[1]);
  if (error != 0) {
    close(pipeEnds[0]);
    result.failure = std::strerror(error);
    return result;
  }
  result.started = true;

  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(timeoutSeconds));
  char buffer[4096];
  while (captureOutput) {
    // Rounds down to whole milliseconds: with 0.4 ms left the count is 0 and reading stops.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd waiting{pipeEnds[0], POLLIN, 0};
    const int ready = poll(&waiting, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    const ssize_t n = read(pipeEnds[0], buffer, sizeof(buffer));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // every writer closed its end
    result.output.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipeEnds[0]);
  result.exitCode = WaitUntil(pid, deadline, result.timedOut);
  return result;
}

}  // namespace platform
