#pragma once

// What the economy record tests share: a device clock the test moves, and the real game booted
// over a data directory that a second run can start from again.

#include <filesystem>
#include <memory>
#include <string>

#include "core/object_finder.h"
#include "field/bonus_manager.h"
#include "economy/resource_manager.h"
#include "economy/screens/return_to_game_handler.h"
#include "economy/upgrade_manager.h"
#include "platform/preferences_store.h"
#include "platform/tamper_resistant_clock.h"
#include "support/test_world.h"
#include "support/kept_data_dir.h"

namespace save_tests {

// The device's clocks as the test sets them: the wall clock the player can move, the time since
// boot that only passes.
struct DeviceClock {
  double wall = 1'700'000'000.0;
  double sinceBoot = 50'000.0;

  // Time passes for the device.
  void Pass(double seconds) {
    wall += seconds;
    sinceBoot += seconds;
  }
  // The player moves the device clock.
  void SetForward(double seconds) { wall += seconds; }

  // The game's tamper-resistant clock on these sources, keeping its state in this run's store.
  void InstallForThisRun() {
    platform::TamperResistantClock::SetShared(std::make_unique<platform::TamperResistantClock>(
        platform::TamperResistantClock::Sources{[this] { return wall; }, [this] { return sinceBoot; },
                                                [] { return std::string("boot-1"); }},
        &platform::PreferencesStore::Shared()));
  }
};

using testing_support::KeptDataDir;

// One start of the real game on the device: clock first, then the game's own boot.
class GameRun {
 public:
  // On a device of its own.
  explicit GameRun(DeviceClock& clock) : world_(std::make_unique<testing_support::TestWorld>(7)) { Boot(clock); }
  GameRun(DeviceClock& clock, const std::filesystem::path& dataDir)
      : world_(std::make_unique<testing_support::TestWorld>(7, dataDir)) {
    Boot(clock);
  }

  testing_support::TestWorld& world() { return *world_; }

  static brimvale::ResourceManager& Resources() { return *brimvale::ResourceManager::Instance(); }
  static brimvale::UpgradeManager& Upgrades() { return *brimvale::UpgradeManager::Instance(); }
  static brimvale::BonusManager& Bonuses() { return *brimvale::BonusManager::Instance(); }
  static brimvale::ReturnToGameHandler& ReturnToGame() {
    return *brimvale::ObjectFinder::FindObjectOfType<brimvale::ReturnToGameHandler>();
  }

 private:
  void Boot(DeviceClock& clock) {
    clock.InstallForThisRun();
    world_->BootGame();
  }
  std::unique_ptr<testing_support::TestWorld> world_;
};

}  // namespace save_tests
