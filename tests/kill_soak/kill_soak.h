#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kill_soak {

struct KillSoakSettings {
  std::filesystem::path program;
  std::uint64_t seed = 1;
  double speed = 4.0;
  int backupSeconds = 2;
  // Each run is killed at a moment drawn from this range of wall-clock seconds after its start.
  double shortestRunSeconds = 0.05;
  double longestRunSeconds = 2.5;
};

// What one killed run left behind.
struct KillRound {
  int index = 0;
  double runSeconds = 0.0;
  bool exitedBeforeKill = false;
  std::map<std::string, std::string> stored;
  std::optional<double> goldEarned;  // absent while no statistics record is stored
  std::string logTail;               // the end of the run's output, for failure messages
};

// Starts the game over one data directory, offline, playing by itself, and kills it with
// SIGKILL at a seeded random moment; again and again, over the same directory.
class KillSoak {
 public:
  KillSoak(KillSoakSettings settings, std::filesystem::path workDir);

  const std::filesystem::path& dataDir() const { return dataDir_; }
  KillRound RunAndKill();

 private:
  std::vector<std::string> Arguments(int round) const;

  KillSoakSettings settings_;
  std::filesystem::path workDir_;
  std::filesystem::path dataDir_;
  std::mt19937_64 random_;
  int rounds_ = 0;
};

// GoldEarned of the statistics record, read as its record kind; absent without a readable record.
std::optional<double> StoredGoldEarned(const std::map<std::string, std::string>& stored);

}  // namespace kill_soak
