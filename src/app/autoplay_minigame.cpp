#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <spdlog/spdlog.h>

#include "app/autoplay.h"
#include "core/object_finder.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/physics/physics.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "minigame/launch_trajectory.h"
#include "minigame/minigame_target.h"
#include "minigame/position_lerp.h"
#include "minigame/projectile_shooter.h"
#include "minigame/screens/target_practice_end_screen.h"
#include "minigame/target_practice_manager.h"
#include "scenes/field_hud_widgets.h"

namespace brimvale::app {

namespace {

// How far off the bull's-eye the player's hand may land, in world units: it hits most throws.
constexpr float kAimSpread = 0.22f;
// Frames between the press and the release of a throw's drag (press, the moves, release).
constexpr int kThrowFrames = 8;
// Leaves room at the top of the screen, where the bars are.
constexpr float kTopMargin = 100.0f;

glm::vec2 ScreenOf(const glm::vec3& world) {
  const engine::Camera* camera = engine::Camera::main();
  return camera ? camera->WorldToScreenPoint(world) : glm::vec2(0.0f);
}

bool OnScreen(glm::vec2 p) {
  return p.x >= 0.0f && p.y >= kTopMargin && p.x < static_cast<float>(engine::Screen::width()) &&
         p.y < static_cast<float>(engine::Screen::height());
}

// Where the target will be after `delay` seconds, for one that walks a path.
glm::vec2 TargetPositionAfter(const MinigameTarget& target, double delay) {
  const auto* lerp = target.gameObject().GetComponent<PositionLerp>();
  if (!lerp || !lerp->startTransform || !lerp->endTransform) return glm::vec2(target.transform().position());
  return glm::vec2(PositionLerp::PositionAt(engine::Time::time() + delay, lerp->lerpTime,
                                            lerp->startTransform->transform().position(),
                                            lerp->endTransform->transform().position()));
}

// A release point on screen that throws through where `target` will be, or none.
std::optional<glm::vec2> ReleaseFor(const ProjectileShooter& shooter, const MinigameTarget& target, glm::vec2 offset) {
  const float g = glm::length(engine::Physics::gravity());
  const glm::vec3 spawn = shooter.SpawnPoint();
  const double dragTime = kThrowFrames / 60.0;
  for (float share : {0.9f, 0.82f, 0.74f, 0.66f}) {
    glm::vec2 at = TargetPositionAfter(target, dragTime) + offset;
    std::optional<glm::vec3> aim;
    // Lead a moving target: aim where it will be when the fireball gets there.
    for (int pass = 0; pass < 3; ++pass) {
      aim = LaunchTrajectory::AimPointFor(spawn, at, shooter.launchVelocity, g, shooter.planeDistance, share, false);
      if (!aim) break;
      const auto flight = LaunchTrajectory::FlightTime(spawn, *aim, shooter.launchVelocity, at.x);
      if (!flight) break;
      at = TargetPositionAfter(target, dragTime + *flight) + offset;
    }
    if (aim && OnScreen(ScreenOf(*aim))) return ScreenOf(*aim);
  }
  return std::nullopt;
}

}  // namespace

bool Autoplayer::TryTargetPractice() {
  const FieldHudWidgets* w = FieldHudWidgets::Find();
  if (!w || !w->minigameButton) return false;
  const auto* button = w->minigameButton.get();
  if (!button->gameObject().activeInHierarchy() || !button->IsInteractable()) return false;
  ++counts_.minigameRounds;
  Click(*button, "target practice");
  return true;
}

bool Autoplayer::PlayTargetPractice() {
  TargetPracticeManager* manager = TargetPracticeManager::Instance();
  if (!manager) return false;
  if (auto* end = ObjectFinder::FindObjectOfType<TargetPracticeEndScreen>();
      end && end->gameObject().activeInHierarchy()) {
    if (end->continueButton && end->continueButton->IsInteractable() && HasRead(end->gameObject()) &&
        pending_.empty()) {
      spdlog::info("Autoplay target practice: {} points", manager->TotalPoints());
      Click(*end->continueButton, "target practice continue");
    }
    return true;
  }
  if (manager->GameActive()) ThrowAtATarget();
  return true;
}

bool Autoplayer::ThrowAtATarget() {
  const TargetPracticeManager& manager = *TargetPracticeManager::Instance();
  const ProjectileShooter* shooter = manager.shooter.get();
  if (!shooter || !shooter->gameObject().activeInHierarchy() || !shooter->ShotReady()) return false;
  std::vector<const MinigameTarget*> standing;
  for (const auto& target : manager.targets)
    if (target && target->Standing()) standing.push_back(target.get());
  if (standing.empty()) return false;
  const MinigameTarget& target = *standing[std::uniform_int_distribution<std::size_t>(0, standing.size() - 1)(random_)];
  std::uniform_real_distribution<float> spread(-kAimSpread, kAimSpread);
  const auto release = ReleaseFor(*shooter, target, {spread(random_), spread(random_)});
  if (!release) return false;
  ++counts_.minigameThrows;
  // From the launcher, as a player pulls from it; the drag ends where the throw aims.
  DragBetween(ScreenOf(shooter->SpawnPoint()), *release, "throw at " + target.gameObject().name());
  return true;
}

}  // namespace brimvale::app
