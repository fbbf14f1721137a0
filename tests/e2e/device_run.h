#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/counting_playfab_client.h"
#include "e2e/game_snapshot.h"
#include "engine/event.h"
#include "support/test_world.h"

namespace testing_support {

// One start of the whole game on a phone whose data directory is kept from start to start.
// Only one may exist at a time: it is the process's engine.
class DeviceRun {
 public:
  struct Options {
    std::string backendUrl;
    std::string googleUser;  // empty: the player dismisses the Google sign-in
    std::uint64_t seed = 1;
    // A clock that stands still, so that a save of an unchanged game is the same save.
    bool frozenClock = false;
  };

  DeviceRun(std::filesystem::path dataDir, Options options);
  ~DeviceRun();
  DeviceRun(const DeviceRun&) = delete;
  DeviceRun& operator=(const DeviceRun&) = delete;

  // The record as this device stores it, before or after the boot.
  std::optional<nlohmann::json> StoredRecord(const std::string& dataKey) const;
  std::vector<std::string> StoredKeys(const std::vector<std::string>& candidates) const;

  void Boot();
  // Frames until the device has signed in, merged what the account held and gone quiet.
  bool WaitForSignIn(std::chrono::seconds limit = std::chrono::seconds(60));
  // Frames until no backend call is waiting, no sign-in runs and saving is open, for a while.
  bool Settle(std::chrono::seconds limit = std::chrono::seconds(30));
  // The application quits: the quit save runs and its uploads are answered.
  bool Quit();

  // The game as each scene start handed it to the first frame: the records just applied.
  const std::vector<GameSnapshot>& SceneStarts() const { return sceneStarts_; }
  int SceneLoads() const { return static_cast<int>(sceneStarts_.size()); }

  TestWorld& world() { return *world_; }
  CountingPlayFabClient& client() { return *client_; }
  std::string Log() const;

 private:
  class SceneStartWatcher;

  std::filesystem::path dataDir_;
  Options options_;
  std::unique_ptr<TestWorld> world_;
  std::shared_ptr<CountingPlayFabClient> client_;
  std::unique_ptr<SceneStartWatcher> watcher_;
  engine::Subscription sceneChanged_;
  std::vector<GameSnapshot> sceneStarts_;
};

}  // namespace testing_support
