/*
 * Plays one data directory through many short runs of the game and reports what each kill left in
 * it. RunAndKill draws a run length, starts a GameProcess, polls until the time is up or the
 * program ends, and only then reads the log and the stored values. The data directory is not
 * cleared between rounds, so each run starts from the files the one before left.
 */
#include "kill_soak/kill_soak.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/serialization/serializer.h"
#include "kill_soak/game_process.h"
#include "kill_soak/stored_preferences.h"
#include "save/game/save_data_stat_tracking.h"

namespace kill_soak {

namespace {

// Nothing listens there: the game must play and save offline without waiting for it.
constexpr const char* kUnreachableBackend = "http://127.0.0.1:1";
constexpr const char* kStatisticsKey = "StatTrackingSaveData";

// Reads the whole file and keeps the end: of 20 lines with a count of 15, output starts at index
// 5. A file that cannot be opened gives an empty string.
std::string LastLines(const std::filesystem::path& file, std::size_t count) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::ostringstream out;
  for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) out << lines[i] << '\n';
  return out.str();
}

}  // namespace

// dataDir_ and random_ are built from workDir_ and settings_, which works because the class
// declares those two first.
KillSoak::KillSoak(KillSoakSettings settings, std::filesystem::path workDir)
    : settings_(std::move(settings)), workDir_(std::move(workDir)), dataDir_(workDir_ / "data"), random_(settings_.seed) {
  std::filesystem::create_directories(dataDir_);
}

std::vector<std::string> KillSoak::Arguments(int round) const {
  // Each round has its own game seed: settings seed 7 gives 7001 for round 0 and 7030 for round
  // 29. Neighbouring settings seeds share none within 1000 rounds.
  return {"--headless",
          "--autoplay",
          "--data-dir",
          dataDir_.string(),
          "--seed",
          std::to_string(settings_.seed * 1000 + static_cast<std::uint64_t>(round) + 1),
          "--speed",
          std::to_string(settings_.speed),
          "--backup-seconds",
          std::to_string(settings_.backupSeconds),
          "--backend",
          kUnreachableBackend};
}

KillRound KillSoak::RunAndKill() {
  KillRound round;
  round.index = rounds_++;
  round.runSeconds =
      std::uniform_real_distribution<double>(settings_.shortestRunSeconds, settings_.longestRunSeconds)(random_);
  const auto log = workDir_ / ("run-" + std::to_string(round.index) + ".log");
  {
    GameProcess game(settings_.program, Arguments(round.index), log);
    if (!game.Started()) {
      round.exitedBeforeKill = true;
      round.logTail = game.failure();
      return round;
    }
    const auto killAt = std::chrono::steady_clock::now() + std::chrono::duration<double>(round.runSeconds);
    // An early exit ends the wait within about one 5 ms poll instead of using up the drawn time.
    while (std::chrono::steady_clock::now() < killAt && !round.exitedBeforeKill) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      round.exitedBeforeKill = game.HasExited();
    }
    // Returns only when the process is gone, so it no longer writes to the store while the files
    // are copied below.
    game.KillNow();
  }
  round.logTail = LastLines(log, 15);
  round.stored = ReadStoredPreferences(dataDir_, workDir_ / "copy");
  round.goldEarned = StoredGoldEarned(round.stored);
  return round;
}

std::optional<double> StoredGoldEarned(const std::map<std::string, std::string>& stored) {
  const auto it = stored.find(kStatisticsKey);
  if (it == stored.end()) return std::nullopt;
  brimvale::save::SaveDataStatTracking record;
  try {
    record = vorn::serialization::Serializer::Deserialize<brimvale::save::SaveDataStatTracking>(it->second);
  } catch (const vorn::serialization::SerializationError&) {
    return std::nullopt;  // the readback check names the record
  }
  const auto stat = record._stats.find(brimvale::save::SaveDataStatTracking::GoldEarned);
  // A readable record without this statistic counts as 0.0; nullopt is kept for a missing or
  // unreadable record.
  return stat == record._stats.end() ? 0.0 : stat->second;
}

}  // namespace kill_soak
