#pragma once

#include <sys/types.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// Runs the real development backend on a free loopback port with a database of its own, for
// as long as the object lives. The program is found through $BRIMVALE_BACKEND_PROGRAM, else
// the path built in (BRIMVALE_BACKEND_PROGRAM); without either, Started() is false and says why.
class BackendFixture {
 public:
  explicit BackendFixture(bool devIdentities = true);
  ~BackendFixture();
  BackendFixture(const BackendFixture&) = delete;
  BackendFixture& operator=(const BackendFixture&) = delete;

  static std::optional<std::filesystem::path> ProgramPath();

  bool Started() const { return port_ > 0; }
  const std::string& failure() const { return failure_; }
  int port() const { return port_; }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  const std::filesystem::path& database() const { return databaseFile_; }
  std::vector<std::string> OutputLines() const;

 private:
  void Start(const std::filesystem::path& program, bool devIdentities);
  void Stop();
  void DrainOutput();
  // Splits what the program wrote into lines; returns the lines completed by these bytes.
  std::vector<std::string> AppendOutput(const char* bytes, std::size_t size);

  std::filesystem::path directory_;
  std::filesystem::path databaseFile_;
  pid_t pid_ = -1;
  int output_ = -1;
  int port_ = 0;
  std::string failure_;
  std::thread drain_;
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  std::string partial_;
};

}  // namespace testing_support
