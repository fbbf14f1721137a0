#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace reminder_tests {

// A program of the test's, started from an argument vector with the test's environment, its
// output going to a file. The destructor ends whatever still runs.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& outputFile);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  // Waits up to `seconds` for the program to end; its exit code, or -1 when it did not end.
  int WaitForExit(double seconds);
  void Stop();

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
};

// Reads the file until it holds a whole first line, up to `seconds`.
std::string WaitForFirstLine(const std::filesystem::path& file, double seconds);

}  // namespace reminder_tests
