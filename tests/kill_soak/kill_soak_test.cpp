/*
 * Soaks the game in kills and checks after each one that the stored records still read and that
 * saved progress never goes backwards. KillSoak does the running and killing, while the test
 * carries lastGoldEarned from round to round as the level the next round must reach. Environment
 * variables replace the defaults.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <unistd.h>

#include "kill_soak/game_process.h"
#include "kill_soak/kill_soak.h"
#include "kill_soak/record_readback.h"

namespace kill_soak {
namespace {

// An unset or empty variable gives the fallback; text that does not start with a number becomes 0
// through atoi.
int EnvironmentNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

std::string Describe(const std::vector<UnreadableRecord>& records) {
  std::ostringstream out;
  for (const auto& record : records) out << record.key << " = " << record.text.substr(0, 300) << '\n';
  return out.str();
}

// The game is killed at random moments, 30 times over one data directory, each run going on
// from what the one before saved. Longer by hand: BRIMVALE_KILL_SOAK_KILLS=200; the game's own
// backup period: BRIMVALE_KILL_SOAK_BACKUP_SECONDS=60 BRIMVALE_KILL_SOAK_SPEED=30.
TEST(KillSoak, EveryKillLeavesTheLastCompletedSave) {
  KillSoakSettings settings;
  settings.program = GameProgramPath();
  ASSERT_TRUE(std::filesystem::exists(settings.program)) << "no game program at '" << settings.program << "'";
  settings.seed = static_cast<std::uint64_t>(EnvironmentNumber("BRIMVALE_KILL_SOAK_SEED", 7));
  settings.speed = EnvironmentNumber("BRIMVALE_KILL_SOAK_SPEED", static_cast<int>(settings.speed));
  settings.backupSeconds = EnvironmentNumber("BRIMVALE_KILL_SOAK_BACKUP_SECONDS", settings.backupSeconds);
  const int kills = EnvironmentNumber("BRIMVALE_KILL_SOAK_KILLS", 30);
  const bool trace = EnvironmentNumber("BRIMVALE_KILL_SOAK_TRACE", 0) != 0;

  // The process id keeps test processes running at the same time in separate directories; remains
  // under a reused id are removed first.
  const auto workDir =
      std::filesystem::temp_directory_path() / ("brimvale-kill-soak-" + std::to_string(::getpid()));
  std::filesystem::remove_all(workDir);
  KillSoak soak(settings, workDir);

  std::optional<double> lastGoldEarned;
  int roundsThatSaved = 0;
  for (int k = 0; k < kills; ++k) {
    const KillRound round = soak.RunAndKill();
    SCOPED_TRACE("kill " + std::to_string(round.index) + " after " + std::to_string(round.runSeconds) + " s");
    // A program that ended early, or never started, was not killed at the drawn moment, so the
    // round proves nothing and the test stops.
    ASSERT_FALSE(round.exitedBeforeKill) << "the game ended by itself:\n" << round.logTail;

    for (const auto& [key, value] : round.stored) EXPECT_FALSE(IsSetAsideKey(key)) << key << " = " << value;
    const auto unreadable = FindUnreadableRecords(round.stored);
    EXPECT_TRUE(unreadable.empty()) << Describe(unreadable) << round.logTail;

    // Early kills may come before the first save, so nothing is required until one round has
    // stored a record. After a round with 120 gold, 120 passes, as that run may have died before
    // saving, while 119 or a missing record fails.
    if (lastGoldEarned) {
      ASSERT_TRUE(round.goldEarned) << "the statistics record is gone\n" << round.logTail;
      EXPECT_GE(*round.goldEarned, *lastGoldEarned) << round.logTail;
    }
    // Must come before the next line, which overwrites the value compared here.
    if (round.goldEarned && (!lastGoldEarned || *round.goldEarned > *lastGoldEarned)) ++roundsThatSaved;
    if (round.goldEarned) lastGoldEarned = round.goldEarned;
    if (trace)
      std::cout << "[ kill soak ] kill " << round.index << " after " << round.runSeconds << " s: " << round.stored.size()
                << " keys, GoldEarned " << (round.goldEarned ? std::to_string(*round.goldEarned) : "-") << '\n';
    // EXPECT failures do not leave the loop by themselves. Stopping here keeps another run from
    // changing the files that failed.
    if (HasFailure()) break;
  }
  ASSERT_TRUE(lastGoldEarned) << "no run lived to its first save";
  EXPECT_GT(*lastGoldEarned, 0.0) << "saves happened, but never with any gold earned";
  std::cout << "[ kill soak ] " << kills << " kills, " << roundsThatSaved << " of them after new progress was saved, "
            << "GoldEarned at the end " << *lastGoldEarned << '\n';
  // After a failure, or with tracing on, the logs and the data directory stay for a closer look.
  if (!HasFailure() && !trace) std::filesystem::remove_all(workDir);
}

}  // namespace
}  // namespace kill_soak
