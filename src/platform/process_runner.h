#pragma once

#include <string>
#include <vector>

namespace platform {

// Starts helper programs from an argument vector, never through a shell: every element
// reaches the program as exactly one argument, whatever it holds.
class ProcessRunner {
 public:
  struct Result {
    bool started = false;
    bool timedOut = false;
    int exitCode = -1;   // -1 when it did not exit normally
    std::string output;  // standard output and standard error together
    std::string failure; // why it could not start
    bool Succeeded() const { return started && !timedOut && exitCode == 0; }
  };

  // argv[0] is searched on PATH when it holds no slash. The program gets no open files of
  // ours beyond its three standard ones, and is killed once it runs past the timeout.
  static Result Run(const std::vector<std::string>& argv, double timeoutSeconds = 10.0);
  // The same, its output going nowhere: for a program that leaves a process of its own behind,
  // which would otherwise hold the output open.
  static Result RunQuietly(const std::vector<std::string>& argv, double timeoutSeconds = 10.0);

 private:
  static Result Start(const std::vector<std::string>& argv, double timeoutSeconds, bool captureOutput);
};

}  // namespace platform
