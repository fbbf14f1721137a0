/*
 * Turns the command line into a GameOptions and hands it to RunGame. Each option is bound to a
 * field, so one that is not given keeps the default from the struct. The checks run during
 * parsing, so a rejected value ends the program before any of the engine is built.
 */
#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include <exception>

#include "app/game_options.h"
#include "app/game_runner.h"
#include "core/version.h"
#include "platform/device_clock.h"

int main(int argc, char** argv) {
  brimvale::app::GameOptions options;
  CLI::App cli{"Brimvale: an idle merge game with dragons"};
  cli.set_version_flag("--version", std::string("brimvale ") + brimvale::GameVersion());
  cli.add_flag("--headless", options.headless, "no window and no audio device (null renderer)");
  cli.add_option("--frames", options.frames, "stop after N frames");
  cli.add_option("--speed", options.speed, "advance the frame clock X times faster than the wall clock")
      ->check(CLI::PositiveNumber);
  cli.add_option("--screenshot", options.screenshot, "render the last frame offscreen to a PNG");
  cli.add_option("--data-dir", options.dataDir, "where the preferences and legacy file live");
  cli.add_option("--backend", options.backend, "the game backend's base URL");
  cli.add_option("--title-id", options.titleId, "the game backend's title id");
  cli.add_option("--platform", options.platform, "which platform layer")->check(CLI::IsMember({"desktop", "android"}));
  cli.add_option("--seed", options.seed, "seed of the random source");
  cli.add_flag("--autoplay", options.autoplay, "a built-in player plays through the normal input path");
  cli.add_flag("--frame-stats", options.frameStats, "log once a second the frames stepped and drawn and what a drawn frame cost");
  // The check also rejects a typed 0, so the 0 that stands for the save manager's own period is
  // reached only by leaving the option out.
  cli.add_option("--backup-seconds", options.backupSeconds, "seconds between two backup saves (default 60)")
      ->check(CLI::PositiveNumber);
  cli.add_option("--facebook-user", options.facebookUser, "name the stand-in Facebook client signs in as");
  cli.add_option("--google-user", options.googleUser, "name the stand-in Google Play Games client signs in as");
  cli.add_option("--clock", options.clock,
                 "pretend the device clock reads this local time at start (YYYY-MM-DDTHH:MM[:SS]); "
                 "for trying out reminders and idle time, with a fresh --data-dir")
      ->check([](const std::string& text) {
        // CLI11 takes an empty result as accepted and any other text as the error to show. RunGame
        // parses the same text with the same function.
        return platform::DeviceClock::ParseLocal(text) ? std::string{} : "not a local date and time: " + text;
      });
  // The macro returns from main by itself on a parse error, and also after --help or --version.
  CLI11_PARSE(cli, argc, argv);

  try {
    return brimvale::app::RunGame(options);
  } catch (const std::exception& e) {
    // An exception that leaves RunGame ends as one log line and exit status 2.
    spdlog::critical("{}", e.what());
    return 2;
  }
}
