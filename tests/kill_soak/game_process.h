#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kill_soak {

// One run of the game program, its output going to a log file. The destructor kills what
// still runs, so a failed test leaves no game behind.
class GameProcess {
 public:
  GameProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
              const std::filesystem::path& logFile);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  const std::string& failure() const { return failure_; }
  // Whether the program ended before it was killed.
  bool HasExited();
  // SIGKILL, then waits for the process to be gone. Returns how it ended, as waitpid says.
  int KillNow();

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
  int status_ = 0;
  std::string failure_;
};

// The path of the game program: $BRIMVALE_GAME_PROGRAM, else the one built with the tests.
std::filesystem::path GameProgramPath();

}  // namespace kill_soak
