#pragma once

// The target-practice scene of the real game, entered straight from a booted game, with a
// player's hand that throws only through drags on the screen.

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/physics.h"
#include "minigame/launch_trajectory.h"
#include "minigame/minigame_target.h"
#include "minigame/projectile_shooter.h"
#include "minigame/screens/target_practice_end_screen.h"
#include "minigame/target_practice_manager.h"
#include "core/object_finder.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "field/screens/element_unlock_screen.h"
#include "platform/preferences_store.h"
#include "support/input_driver.h"
#include "support/test_world.h"

namespace minigame_tests {

using brimvale::LaunchTrajectory;
using brimvale::MinigameTarget;
using brimvale::ProjectileShooter;
using brimvale::TargetPracticeEndScreen;
using brimvale::TargetPracticeManager;

// A player past the introduction, with `minigameWait` seconds of the cooldown behind them, on
// the field after choosing the first element (a new field asks for it before anything else).
// False when the element screen did not come.
inline bool StartOnTheField(testing_support::TestWorld& world, float minigameWait, brimvale::ElementType element) {
  auto& store = platform::PreferencesStore::Shared();
  store.Set("IntroductionSaveData", R"({"_hasCompleted":true})");
  store.Set("MinigameSaveData", "{\"_time\":" + std::to_string(minigameWait) + "}");
  world.BootGame();
  world.Step(6.0);
  auto* unlock = brimvale::ObjectFinder::FindObjectOfType<brimvale::ElementUnlockScreen>();
  if (!unlock || !unlock->IsShown()) return false;
  world.Click(*unlock->toggles[static_cast<std::size_t>(element)]);
  world.Step(0.3);
  world.Click(*unlock->confirmButton);
  world.Step(1.0);
  return true;
}

class TargetPracticeWorld {
 public:
  static constexpr int kScene = 3;
  // The controls come up a little after the scene starts.
  static constexpr double kControlsWait = 3.1;
  static constexpr double kFieldTime = 6.0;

  explicit TargetPracticeWorld(std::uint64_t seed = 5) : world_(seed) {
    world_.BootGame();
    world_.Step(kFieldTime);  // past the splash, as a player who opens the minigame from the field
    world_.LoadScene(kScene);
  }

  testing_support::TestWorld& world() { return world_; }
  static TargetPracticeManager& Manager() { return *TargetPracticeManager::Instance(); }
  static ProjectileShooter& Shooter() { return *Manager().shooter; }
  static MinigameTarget& Target(std::size_t i) { return *Manager().targets.at(i); }
  static TargetPracticeEndScreen& EndScreen() {
    return *brimvale::ObjectFinder::FindObjectOfType<TargetPracticeEndScreen>();
  }

  void WaitForControls() { world_.Step(kControlsWait); }

  // Where a player lifts the finger to send a fireball through `at`, or none when no throw
  // reaches it from the launcher.
  static std::optional<glm::vec2> ReleasePointFor(glm::vec2 at) {
    const ProjectileShooter& shooter = Shooter();
    const float g = glm::length(engine::Physics::gravity());
    for (float share : {0.9f, 0.8f, 0.7f, 0.6f}) {
      const auto aim = LaunchTrajectory::AimPointFor(shooter.SpawnPoint(), at, shooter.launchVelocity, g,
                                                     shooter.planeDistance, share, false);
      if (aim) return testing_support::InputDriver::ScreenPointOf(*aim);
    }
    return std::nullopt;
  }
  static glm::vec2 BullseyeOf(const MinigameTarget& target) {
    return glm::vec2(target.transform().position());
  }

  // A drag from beside the launcher to `release`, then the fireball's flight.
  void ThrowTo(glm::vec2 release, double flight = 1.6) {
    const glm::vec2 press =
        testing_support::InputDriver::ScreenPointOf(Shooter().SpawnPoint()) + glm::vec2(0.0f, -20.0f);
    world_.Drag(press, release, 8);
    world_.Step(flight);
  }
  // A throw at a standing target, aimed as a good player would.
  void ThrowAt(const MinigameTarget& target, double flight = 1.6) {
    const auto release = ReleasePointFor(BullseyeOf(target));
    if (release) ThrowTo(*release, flight);
  }
  // A throw that lands in front of the launcher, far from every target.
  void ThrowShort() {
    const glm::vec2 spawn = testing_support::InputDriver::ScreenPointOf(Shooter().SpawnPoint());
    ThrowTo(spawn + glm::vec2(-60.0f, -10.0f));
  }

 private:
  testing_support::TestWorld world_;
};

}  // namespace minigame_tests
