/*
 * Starts the backend program as a child with its stdout and stderr joined in one pipe, and learns
 * the port from what it prints. The constructor returns once the listening line has been read, so
 * Port() is usable at once; text read along the way stays in output_, and Output() adds to it. A
 * reaped child leaves pid_ at -1, which Signal() and the destructor check before they send
 * anything.
 */
#include "backend_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

constexpr std::string_view kListening = "listening on 127.0.0.1:";

}  // namespace

BackendProcess::BackendProcess(const std::string& database, const std::vector<std::string>& extra_arguments) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> arguments = {BRIMVALE_BACKEND_EXE, "--port", "0", "--db", database};
  arguments.insert(arguments.end(), extra_arguments.begin(), extra_arguments.end());
  std::vector<char*> argv;
  // These pointers aim into the strings of arguments, which must not change or move before execv.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(pipe_fds[1], STDOUT_FILENO);
    dup2(pipe_fds[1], STDERR_FILENO);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipe_fds[1]);
  output_fd_ = pipe_fds[0];

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    const std::size_t at = output_.find(kListening);
    if (at != std::string::npos) {
      const std::size_t digits = at + kListening.size();
      const std::size_t end = output_.find_first_not_of("0123456789", digits);
      // Digits at the end of the text may be cut short: "51" could still grow into "5123", so the
      // port counts only once another character follows.
      if (end != std::string::npos) {
        port_ = std::stoi(output_.substr(digits, end - digits));
        return;
      }
    }
    // A quiet child that still runs gets more time; one that has ended stops the wait early.
    if (!ReadSome(100) && Wait(0) != -1) break;
  }
  throw std::runtime_error("backend did not start; its output:\n" + output_);
}

BackendProcess::~BackendProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (output_fd_ >= 0) close(output_fd_);
}

void BackendProcess::Signal(int signal_number) const {
  if (pid_ > 0) kill(pid_, signal_number);
}

int BackendProcess::Wait(int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return status;
    }
    if (std::chrono::steady_clock::now() >= deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

const std::string& BackendProcess::Output() {
  while (ReadSome(50)) {
  }
  return output_;
}

bool BackendProcess::ReadSome(int timeout_ms) {
  pollfd descriptor{output_fd_, POLLIN, 0};
  if (poll(&descriptor, 1, timeout_ms) <= 0) return false;
  char buffer[4096];
  const ssize_t got = read(output_fd_, buffer, sizeof buffer);
  if (got <= 0) return false;
  output_.append(buffer, static_cast<std::size_t>(got));
  return true;
}
