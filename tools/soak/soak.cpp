// Plays the game headless under --autoplay for hours of game time and watches it: the resident
// memory (sampled from /proc/self/status and logged every game hour), and at every slow tick
// that the field's income per second is the sum of its creatures' incomes. Exits 1 on a failed
// check or when memory grew by more than the allowed share between the first and last hour.
#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/autoplay_income_check.h"
#include "app/game_options.h"
#include "app/game_runner.h"
#include "core/game_manager.h"
#include "economy/resource_manager.h"
#include "core/stat_tracking.h"
#include "engine/engine.h"
#include "engine/time.h"
#include "battle/league_manager.h"
#include "economy/upgrade_manager.h"
#include "field/node_manager.h"

namespace {

// Returns resident memory in KiB, or -1 when the file can't be read or has no VmRSS line. The
// label must sit at the start of a line; stol then skips the padding after its six characters and
// stops at the unit, so "VmRSS:   20480 kB" gives 20480.
long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// Counters and memory samples for one run. main owns it and reads the totals once RunGame has
// returned.
struct Watch {
  long ticks = 0;
  long failed = 0;
  // Stays -1 until a sample is taken at game hour 1 or later, which tells main whether a baseline
  // after warm-up exists.
  long rssFirstHour = -1;
  // Last and max are updated only when OnTick logs, so they cover the hourly samples, not every
  // tick.
  long rssLast = -1;
  long rssMax = 0;
  int hoursLogged = 0;
  engine::Subscription tick;

  static std::string LeagueText() {
    const auto* ladder = brimvale::leagues::LeagueManager::Instance();
    return ladder ? ladder->CurrentLeagueID() : "-";
  }
  static int PlaceText() {
    const auto* ladder = brimvale::leagues::LeagueManager::Instance();
    // The ranking counts from zero, so ranking 0 prints as place 1, and 0 is left to mean that
    // there is no ladder.
    return ladder ? ladder->CurrentRanking() + 1 : 0;
  }
  static std::string ElementsText() {
    const auto* upgrades = brimvale::UpgradeManager::Instance();
    if (!upgrades) return "-";
    std::string text;
    for (auto element : upgrades->GetUnlockedElements()) text += std::string(text.empty() ? "" : ",") + std::string(brimvale::EnumToString(element));
    return text;
  }

  // Runs on each slow update. The income check is done every time; memory and statistics are read
  // only on the first tick and when a new game hour begins.
  void OnTick() {
    ++ticks;
    const auto result = brimvale::app::AutoplayIncomeCheck::Check();
    if (!result.ok) {
      ++failed;
      // Every failure counts towards the exit status, but only the first 20 are printed, so a
      // lasting mismatch doesn't flood the log.
      if (failed <= 20) spdlog::error("{} (game time {:.0f} s)", result.Describe(), engine::Time::time());
    }
    // Whole game hours, rounded down: 3599 s is hour 0 and 3600 s is hour 1. If the clock jumps
    // several hours between ticks, one line is logged for the jump.
    const int hour = static_cast<int>(engine::Time::time() / 3600.0);
    if (hour > hoursLogged || ticks == 1) {
      if (ticks > 1) hoursLogged = hour;
      const long rss = ResidentKiB();
      rssLast = rss;
      rssMax = std::max(rssMax, rss);
      if (rssFirstHour < 0 && hour >= 1) rssFirstHour = rss;
      const auto* stats = brimvale::StatTracking::Instance();
      const auto* nodes = brimvale::NodeManager::Instance();
      spdlog::info("soak hour {}: rss {} KiB, income check {} ({} ticks, {} failed), creatures {}, merges {}, "
                   "gold earned {}, upgrades {}, battles won {} lost {}, league {} place {}, elements {}",
                   hour, rss, failed == 0 ? "ok" : "failed", ticks, failed, nodes ? nodes->Creatures().size() : 0,
                   stats ? stats->GetStat("MergesDone") : 0.0, stats ? stats->GetStat("GoldEarned") : 0.0,
                   stats ? stats->GetStat("UpgradesPurchased") : 0.0, stats ? stats->GetStat("BattlesWon") : 0.0,
                   stats ? stats->GetStat("BattlesLost") : 0.0, LeagueText(), PlaceText(), ElementsText());
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  double hours = 8.0;
  // A third of a game second a frame: the player still merges, buys and fights between frames
  // (at 10 s a frame it did nothing but watch the hatchery).
  double speed = 20.0;
  std::uint64_t seed = 1;
  double allowedGrowth = 0.10;
  std::string dataDir;
  CLI::App cli{"Brimvale soak: hours of autoplay, headless"};
  cli.add_option("--hours", hours, "game hours to play")->check(CLI::PositiveNumber);
  cli.add_option("--speed", speed, "frame clock speed (game seconds per frame = speed / 60)")->check(CLI::PositiveNumber);
  cli.add_option("--seed", seed, "seed of the game and the player");
  cli.add_option("--max-growth", allowedGrowth, "allowed RSS growth from the first game hour to the end");
  cli.add_option("--data-dir", dataDir, "data folder (default: a fresh temporary one)");
  CLI11_PARSE(cli, argc, argv);

  if (dataDir.empty()) {
    dataDir = (std::filesystem::temp_directory_path() / ("brimvale-soak-" + std::to_string(::getpid()))).string();
    // Process ids get reused, so a folder left by an earlier run could have the same name;
    // clearing it makes the game start without old data. A folder given by --data-dir is not
    // cleared here.
    std::filesystem::remove_all(dataDir);
  }
  brimvale::app::GameOptions options;
  options.headless = true;
  options.autoplay = true;
  options.speed = speed;
  options.seed = seed;
  options.dataDir = dataDir;
  // Turns game hours into frames at 60 frames per clock second, rounding up so the run isn't cut
  // short. With the defaults, 8 * 3600 / (20 / 60) = 86400 frames.
  options.frames = static_cast<long>(std::ceil(hours * 3600.0 / (speed / 60.0)));

  Watch watch;
  // Taken before the game starts, and used as the baseline only when no sample from hour 1 exists.
  const long rssStart = ResidentKiB();
  const auto wallStart = std::chrono::steady_clock::now();
  spdlog::info("soak: {} game hours at speed {} = {} frames, seed {}, data {}", hours, speed, options.frames, seed,
               dataDir);
  int status = 0;
  try {
    status = brimvale::app::RunGame(options, [&watch](engine::Engine&) {
      // The handler keeps a reference to watch, which is declared outside the try block and so
      // outlives the RunGame call.
      watch.tick = brimvale::GameManager::OnSlowUpdate.Connect([&watch] { watch.OnTick(); });
    });
  } catch (const std::exception& e) {
    spdlog::critical("soak: the game threw: {}", e.what());
    // Status 2 sets an exception apart from a failed check, which gives 1. This path skips the
    // summary and leaves the data folder in place.
    return 2;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const long rssEnd = ResidentKiB();
  const long reference = watch.rssFirstHour > 0 ? watch.rssFirstHour : rssStart;
  // Growth is a fraction, negative if memory shrank. From 200000 to 230000 KiB it is 0.15, which
  // exceeds the default limit of 0.10 and makes the run exit 1.
  const double growth = reference > 0 ? static_cast<double>(watch.rssLast - reference) / reference : 0.0;
  spdlog::info("soak done: {:.1f} game hours in {:.1f} s wall; rss at start {} KiB, after hour 1 {} KiB, at the last "
               "tick {} KiB, max {} KiB, after shutdown {} KiB (growth {:.1f}%); {} slow ticks, income check {} "
               "({} failed); game exit status {}",
               hours, wall, rssStart, watch.rssFirstHour, watch.rssLast, watch.rssMax, rssEnd, growth * 100.0,
               watch.ticks, watch.failed == 0 ? "ok" : "failed", watch.failed, status);
  std::filesystem::remove_all(dataDir);
  if (status != 0 || watch.failed > 0 || growth > allowedGrowth) return 1;
  return 0;
}
