// The balancing simulator: plays the real game headless through the built-in player over a
// player's schedule, several short sessions a day with the time away between them, and writes
// what a designer needs to judge the pacing: DIR/curves.csv (the time series and milestones),
// DIR/curves.png (the curves) and a summary on standard output.
//
//   balance --days 14 --seed 1 --out /tmp/balance
//
// Each session is a run of the game that ends as a player closes it; the time away is spent on
// the game's own clock, so the next start pays idle income, hatches the batch of eggs and
// refills tokens exactly as it would on a phone left alone.
#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "app/game_options.h"
#include "app/game_runner.h"
#include "balance_observer.h"
#include "balance_plot.h"
#include "balance_schedule.h"
#include "balance_summary.h"
#include "engine/engine.h"
#include "engine/time.h"
#include "notify/notification_handler.h"
#include "platform/preferences_store.h"
#include "platform/tamper_resistant_clock.h"

namespace {

// The game's clock for one session: the session's calendar start plus the game's own time.
void UseSimulatedClock(double sessionEpochStart) {
  const double realAtStart = engine::Time::realtimeSinceStartup();
  platform::TamperResistantClock::Sources sources;
  sources.wallSeconds = [=] { return sessionEpochStart + (engine::Time::realtimeSinceStartup() - realAtStart); };
  sources.monotonicSeconds = sources.wallSeconds;  // one boot for the whole run
  sources.bootId = [] { return std::string("balance"); };
  platform::TamperResistantClock::SetShared(
      std::make_unique<platform::TamperResistantClock>(sources, &platform::PreferencesStore::Shared()));
}

}  // namespace

int main(int argc, char** argv) {
  int days = 14;
  std::uint64_t seed = 1;
  std::string out = "balance_out";
  std::string schedule = "8:00,13:00,20:00";
  double sessionMinutes = 10.0;
  double speed = 24.0;
  double sampleSeconds = 10.0;
  bool verbose = false;
  CLI::App cli{"Brimvale balancing simulator: the built-in player over days of sessions, headless"};
  cli.add_option("--days", days, "calendar days to play")->check(CLI::PositiveNumber);
  cli.add_option("--seed", seed, "seed of the game and the player");
  cli.add_option("--out", out, "folder for curves.csv and curves.png");
  cli.add_option("--sessions", schedule, "start times of the day's sessions, hh:mm comma-separated");
  cli.add_option("--session-minutes", sessionMinutes, "length of each session")->check(CLI::PositiveNumber);
  cli.add_option("--speed", speed, "game seconds per wall second per 60 frames (frame step = speed / 60 s)")
      ->check(CLI::PositiveNumber);
  cli.add_option("--sample-seconds", sampleSeconds, "game seconds between two samples")->check(CLI::PositiveNumber);
  cli.add_flag("--verbose", verbose, "keep the game's own log");
  CLI11_PARSE(cli, argc, argv);

  const auto parsed = balance::Schedule::Parse(schedule);
  if (!parsed) {
    spdlog::error("session times \"{}\" are not distinct hh:mm times of a day", schedule);
    return 2;
  }
  const std::vector<double>& starts = parsed->startHours;
  for (std::size_t i = 0; i < starts.size(); ++i)
    if (parsed->HoursAwayAfter(i, sessionMinutes) < 0.0) {
      spdlog::error("a session of {:g} min that starts at {:g} h runs into the next one", sessionMinutes, starts[i]);
      return 2;
    }
  std::filesystem::create_directories(out);
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / fmt::format("brimvale-balance-{}-{}", ::getpid(), seed);
  std::filesystem::remove_all(dataDir);
  if (!verbose) spdlog::set_level(spdlog::level::critical);  // offline, sign-in fails at every try

  const double sessionSeconds = sessionMinutes * 60.0;
  const double epochDay0 = platform::TamperResistantClock::ToEpochSeconds({2027, 1, 4, 0, 0, 0});
  balance::Recording recording;
  const auto wallStart = std::chrono::steady_clock::now();
  double active = 0.0;
  int status = 0;
  for (int day = 0; day < days && status == 0; ++day)
    for (std::size_t i = 0; i < starts.size() && status == 0; ++i) {
      const double calendar = day * 86400.0 + starts[i] * 3600.0;
      balance::SessionPlace place{day, static_cast<int>(i), active, parsed->CalendarStart(day, i)};
      brimvale::app::GameOptions options;
      options.headless = true;
      options.autoplay = true;
      options.speed = speed;
      options.seed = seed * 1000 + static_cast<std::uint64_t>(day) * 10 + i + 1;
      options.dataDir = dataDir.string();
      options.backend = "http://127.0.0.1:9";  // no backend: the game plays offline
      options.frames = static_cast<long>(std::ceil(sessionSeconds / (speed / 60.0)));
      std::unique_ptr<balance::BalanceObserver> observer;
      try {
        status = brimvale::app::RunGame(
            options,
            [&](engine::Engine& engine) {
              observer = std::make_unique<balance::BalanceObserver>(engine, recording, place, sampleSeconds);
            },
            [&] { UseSimulatedClock(epochDay0 + calendar); });
      } catch (const std::exception& e) {
        spdlog::critical("balance: the game threw on day {} session {}: {}", day + 1, i + 1, e.what());
        status = 2;
      }
      observer.reset();
      // The reminders this close schedules, against the time until the next session.
      const double hoursAway = parsed->HoursAwayAfter(i, sessionMinutes);
      for (const auto& reminder :
           brimvale::NotificationHandler::PlanReminders(epochDay0 + calendar + sessionSeconds)) {
        const double hours = reminder.delaySeconds / 3600.0;
        ++recording.remindersPlanned;
        if (hours < hoursAway) ++recording.remindersWhileAway;
        if (recording.soonestReminderHours < 0.0 || hours < recording.soonestReminderHours)
          recording.soonestReminderHours = hours;
      }
      // The run has ended and saved: its stored league and battle records go with its last sample.
      if (!recording.samples.empty()) recording.samples.back().records = balance::LeagueRecords();
      platform::PreferencesStore::CloseShared();
      active += sessionSeconds;
    }
  recording.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  spdlog::set_level(spdlog::level::info);

  const auto csv = std::filesystem::path(out) / "curves.csv";
  std::ofstream(csv) << balance::ToCsv(recording);
  const auto png = std::filesystem::path(out) / "curves.png";
  if (!balance::DrawCurves(recording, png.string())) spdlog::error("could not draw {}", png.string());
  balance::SummaryOptions summary{days, starts.size(), sessionMinutes, seed};
  std::fputs(balance::Summarise(recording, summary).c_str(), stdout);
  std::printf("wrote %s and %s\n", csv.c_str(), png.c_str());
  std::filesystem::remove_all(dataDir);
  return status;
}
