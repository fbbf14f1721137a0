#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// The real brimvale-backend program as a child process, on a free port, its output captured.
class BackendProcess {
 public:
  BackendProcess(const std::string& database, const std::vector<std::string>& extra_arguments = {});
  ~BackendProcess();

  int Port() const { return port_; }
  void Signal(int signal_number) const;
  // Waits for the child to end; returns its exit status as waitpid reports it, or -1 on time-out.
  int Wait(int timeout_ms);
  // Everything the child wrote so far (stdout and stderr).
  const std::string& Output();

 private:
  bool ReadSome(int timeout_ms);

  pid_t pid_ = -1;
  int output_fd_ = -1;
  int port_ = 0;
  std::string output_;
};
