/*
 * Starts the backend as a child process, learns its port from what it prints, and stops it again
 * when the fixture dies. The constructor makes a directory and calls Start, which reads the output
 * itself until the port appears and then hands the pipe to a drain thread. Both readers pass their
 * bytes through AppendOutput, whose mutex also guards OutputLines. A failed start leaves the port
 * at 0 and a reason in failure_, so callers check Started() before using the URL.
 */
#include "e2e/backend_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <regex>

extern char** environ;

namespace testing_support {

namespace {

// The process id keeps parallel test programs apart and the counter keeps fixtures within one
// program apart, as in "brimvale-backend-4321-0" and then "brimvale-backend-4321-1". Process ids
// get reused, so leftovers under the same name are removed first.
std::filesystem::path MakeDirectory() {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("brimvale-backend-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

bool WaitForExit(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    // With WNOHANG the call returns 0 while the child still runs, which lets the loop watch its
    // deadline. ECHILD means there is no such child left to wait for, and that counts as exited.
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid || (done < 0 && errno == ECHILD)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace

std::optional<std::filesystem::path> BackendFixture::ProgramPath() {
  // The environment variable wins over the built-in path, and an empty value counts as unset.
  if (const char* configured = std::getenv("BRIMVALE_BACKEND_PROGRAM"); configured && *configured)
    return std::filesystem::path(configured);
#ifdef BRIMVALE_BACKEND_PROGRAM
  return std::filesystem::path(BRIMVALE_BACKEND_PROGRAM);
#else
  return std::nullopt;
#endif
}

BackendFixture::BackendFixture(bool devIdentities) : directory_(MakeDirectory()) {
  databaseFile_ = directory_ / "backend.sqlite";
  const auto program = ProgramPath();
  if (!program) {
    failure_ = "the backend program is not known: set BRIMVALE_BACKEND_PROGRAM";
    return;
  }
  if (!std::filesystem::exists(*program)) {
    failure_ = "the backend program " + program->string() + " does not exist (build the brimvale-backend target)";
    return;
  }
  Start(*program, devIdentities);
}

BackendFixture::~BackendFixture() {
  Stop();
  std::error_code ignored;
  // The overload with an error code reports failure without throwing a filesystem error, which
  // must not escape a destructor.
  std::filesystem::remove_all(directory_, ignored);
}

void BackendFixture::Start(const std::filesystem::path& program, bool devIdentities) {
  int pipeEnds[2];
  // Close-on-exec keeps the original pipe ends out of the started program. The copies that dup2
  // makes on stdout and stderr lack that flag, so those stay open in it.
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
    failure_ = "no pipe for the backend's output";
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  // Port 0 lets the system choose a free port, so fixtures running side by side do not collide.
  std::vector<std::string> args = {program.string(), "--port", "0", "--db", databaseFile_.string()};
  if (devIdentities) args.push_back("--dev-identities");
  // These pointers lead into the strings of args, so they are taken after the last push_back; a
  // later one could move the strings and leave the pointers dangling.
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const int spawned = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  // The parent has already given up its write end; while it held one, read would never report the
  // end of the output after the program exits.
  output_ = pipeEnds[0];
  if (spawned != 0) {
    pid_ = -1;
    failure_ = "the backend could not be started: " + std::string(std::strerror(spawned));
    return;
  }

  // The port is known once the backend says where it listens.
  const std::regex listening(R"(listening on 127\.0\.0\.1:(\d+))");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  char buffer[4096];
  while (port_ == 0 && std::chrono::steady_clock::now() < deadline) {
    pollfd ready{output_, POLLIN, 0};
    // Waiting at most 100 ms at a time gets the deadline checked again even when the program
    // prints nothing.
    if (::poll(&ready, 1, 100) <= 0) continue;
    const ssize_t got = ::read(output_, buffer, sizeof buffer);
    if (got <= 0) break;  // the program ended
    for (const auto& line : AppendOutput(buffer, static_cast<std::size_t>(got))) {
      std::smatch match;
      if (std::regex_search(line, match, listening)) port_ = std::stoi(match[1]);
    }
  }
  if (port_ == 0) {
    failure_ = "the backend did not report its port";
    for (const auto& line : OutputLines()) failure_ += "\n  " + line;
    // The drain thread has not been started on this path, so Stop only ends the process and closes
    // the pipe.
    Stop();
    return;
  }
  // Keep reading, or a chatty backend would block on a full pipe.
  drain_ = std::thread([this] { DrainOutput(); });
}

void BackendFixture::DrainOutput() {
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(output_, buffer, sizeof buffer);
    if (got <= 0) return;
    AppendOutput(buffer, static_cast<std::size_t>(got));
  }
}

std::vector<std::string> BackendFixture::AppendOutput(const char* bytes, std::size_t size) {
  std::lock_guard lock(mutex_);
  partial_.append(bytes, size);
  std::vector<std::string> complete;
  std::size_t end;
  // A read can end in the middle of a line, so the tail waits in partial_. Bytes "ab\ncd" complete
  // "ab" and keep "cd"; a following "e\n" then completes "cde".
  while ((end = partial_.find('\n')) != std::string::npos) {
    complete.push_back(partial_.substr(0, end));
    lines_.push_back(complete.back());
    partial_.erase(0, end + 1);
  }
  return complete;
}

// The order matters: the process ends first, which lets the drain thread reach the end of the
// pipe, then the thread is joined, and only then is the descriptor closed. Each step resets or
// tests its own state, so a second call does nothing.
void BackendFixture::Stop() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    // The program gets five seconds to leave after SIGTERM before it is killed outright.
    if (!WaitForExit(pid_, std::chrono::seconds(5))) {
      ::kill(pid_, SIGKILL);
      WaitForExit(pid_, std::chrono::seconds(5));
    }
    pid_ = -1;
  }
  if (drain_.joinable()) drain_.join();  // the pipe closes with the program
  if (output_ >= 0) {
    ::close(output_);
    output_ = -1;
  }
  port_ = 0;
}

std::vector<std::string> BackendFixture::OutputLines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

}  // namespace testing_support
