/*
 * Boots scene 0 in the constructor and takes everything down again in the destructor, leaving
 * callers to move the game on through Step or the engine itself. The data directory, the launch
 * settings and the statics it touches belong to the whole process, so only one instance may live
 * at a time: a second would reset the statics under the first.
 */
#pragma once

#include <spdlog/spdlog.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/engine.h"
#include "engine/run_on_load.h"
#include "engine/standard_modules.h"
#include "platform/data_directory.h"
#include "platform/launch_settings.h"
#include "scenes/scene_registry.h"

// The real game, headless, loaded as the program loads it over a data directory of its own,
// which goes with it. beforeLoad runs once the statics are fresh, before the initialisers.
struct HeadlessFieldScene {
  std::filesystem::path dataDir;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::StandardModules> modules;

  explicit HeadlessFieldScene(const std::string& name, const std::function<void()>& beforeLoad = {})
      : dataDir(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    spdlog::set_level(spdlog::level::warn);
    // The process id keeps parallel runs apart, but ids are reused, so leftovers of an earlier run
    // are cleared first.
    std::filesystem::remove_all(dataDir);
    platform::DataDirectory::Set(dataDir);
    platform::LaunchSettings::Current().headless = true;
    engine = std::make_unique<engine::Engine>(7);
    modules = std::make_unique<engine::StandardModules>(*engine, true);
    brimvale::scenes::RegisterScenes(*engine);
    engine::RunOnLoad::ResetStatics();
    if (beforeLoad) beforeLoad();
    engine::RunOnLoad::RunAll();
    engine->LoadSceneNow(0);
  }
  ~HeadlessFieldScene() {
    // The modules were built on a reference to the engine and must go before it. The directory is
    // removed last, once nothing here still uses it.
    modules.reset();
    engine.reset();
    engine::RunOnLoad::ResetStatics();
    platform::DataDirectory::Reset();
    std::filesystem::remove_all(dataDir);
  }
  HeadlessFieldScene(const HeadlessFieldScene&) = delete;
  HeadlessFieldScene& operator=(const HeadlessFieldScene&) = delete;

  void Step(double seconds) {
    // The frame count is cut to a whole number: 0.1 s gives 6 frames, while 0.01 s gives 0.6 and
    // so runs none.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine->Step(1.0 / 60.0);
  }
};
