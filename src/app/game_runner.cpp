/*
 * Starts the game from one set of options, runs its loop and returns the status the loop ended
 * with. Most of the work is order. The data directory is set before the engine exists, the
 * application opens before the standard modules are built, and the statics are reset before the
 * pretended clock and the launch settings are written. The initialisers then run with those in
 * place, and scene 0 loads after them. The two callbacks sit on either side of that load.
 */
#include "app/game_runner.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <memory>

#include "app/autoplay.h"
#include "core/version.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/run_on_load.h"
#include "engine/standard_modules.h"
#include "field/node_manager.h"
#include "platform/data_directory.h"
#include "platform/device_clock.h"
#include "platform/launch_settings.h"
#include "save/save_manager.h"
#include "scenes/scene_registry.h"

namespace brimvale::app {

int RunGame(const GameOptions& options, const AfterStart& afterStart, const BeforeFirstScene& beforeFirstScene) {
  std::uint64_t seed = options.seed;
  // The seed settled here goes to the engine, the autoplayer and the log, so a run seeded from the
  // clock can be repeated by passing the logged number as the seed.
  if (seed == 0) seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  if (!options.dataDir.empty()) platform::DataDirectory::Set(options.dataDir);
  engine::Engine engine(seed);
  engine::ApplicationOptions appOptions;
  appOptions.headless = options.headless;
  appOptions.frames = options.frames;
  appOptions.speed = options.speed;
  appOptions.screenshot = options.screenshot;
  appOptions.title = "Brimvale";
  if (options.frameStats) appOptions.frameStatsSeconds = 1.0;
  engine::Application::InstallSignalHandlers();
  engine::Application application(engine, appOptions);
  application.Open();
  engine::StandardModules modules(engine, options.headless);  // input listens to the open application
  std::unique_ptr<Autoplayer> autoplay;  // after the input module, so its presses come through it
  if (options.autoplay) autoplay = std::make_unique<Autoplayer>(engine, seed);

  scenes::RegisterScenes(engine);
  engine::RunOnLoad::ResetStatics();
  // Without a parsed reading the device clock is left alone. This and the launch settings below
  // must stay between the reset and RunAll, so that the initialisers already find them.
  if (auto reading = platform::DeviceClock::ParseLocal(options.clock)) platform::DeviceClock::PretendReading(*reading);
  auto& launch = platform::LaunchSettings::Current();
  launch.backendUrl = options.backend;
  launch.titleId = options.titleId;
  launch.platform = options.platform;
  launch.facebookUser = options.facebookUser;
  launch.googleUser = options.googleUser;
  launch.headless = options.headless;
  engine::RunOnLoad::RunAll();
  if (options.backupSeconds > 0) vorn::save::SaveManager::SetBackupFrequencyInSeconds(options.backupSeconds);
  if (beforeFirstScene) beforeFirstScene();
  engine.LoadSceneNow(0);
  spdlog::info("Brimvale {} started (seed {}, assets from {})", GameVersion(), seed, engine::Resources::AssetsRoot().string());
  if (afterStart) afterStart(engine);
  const int status = application.Run();
  spdlog::info("Brimvale stopped after {} frames", application.framesRun());
  // What a benchmark or a soak left on the field, so its figures say what they were taken on.
  if (const NodeManager* field = NodeManager::Instance())
    spdlog::info("The field holds {} creatures on {} nodes", field->Creatures().size(), field->Nodes.size());
  return status;
}

}  // namespace brimvale::app
