/*
 * Runs one target as a small state machine that OnUpdate advances: down and waiting, standing, or
 * shrinking away. Setup arms it with its first spawn time, Hit takes it down and records when, and
 * OnUpdate raises it again after the delay. Appear and Vanish share one routine handle, so the
 * running one is stopped before the next starts.
 */
#include "minigame/minigame_target.h"

#include "ui/audio/sound_cue.h"
#include "core/stat_tracking.h"
#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/time.h"
#include "minigame/target_practice_manager.h"

namespace brimvale {

namespace {

bool GameActive() {
  const auto* manager = TargetPracticeManager::Instance();
  return manager && manager->GameActive();
}

}  // namespace

void MinigameTarget::OnCreate() {
  gameObject().tag = kTag;
  // Read before the scale is zeroed, since both animations multiply by it.
  maxScale = transform().localScale;
  transform().localScale = glm::vec3(0.0f);
  if (!coll) coll = gameObject().GetComponent<engine::Collider>();
  SetColliderOn(false);
}

void MinigameTarget::Setup(double spawnTime) {
  disabled_ = true;
  // With the default delay, -1.5 + 1.5 = 0, so the respawn check passes at any time above zero and
  // only the spawn time holds back the first standing.
  lastHitTime_ = -static_cast<double>(respawnDelay);
  initialSpawnTime_ = spawnTime;
}

bool MinigameTarget::Standing() const { return coll && coll->enabled(); }

void MinigameTarget::OnUpdate() {
  const double now = engine::Time::time();
  if (now < initialSpawnTime_) return;
  if (disabled_) {
    if (now > lastHitTime_ + respawnDelay && GameActive()) {
      disabled_ = false;
      vanished_ = false;
      StopRoutine(animation_);
      animation_ = StartRoutine(Appear());
    }
    if (disabled_) return;
  }
  if (!GameActive() && !vanished_) {
    vanished_ = true;
    SetColliderOn(false);
    // An Appear still running would switch the collider back on at its end.
    StopRoutine(animation_);
    animation_ = StartRoutine(Vanish());
  }
}

void MinigameTarget::Hit() {
  if (auto* manager = TargetPracticeManager::Instance()) manager->AddPoint();
  OnHit.Invoke();
  vanished_ = true;
  StopRoutine(animation_);
  animation_ = StartRoutine(Vanish());
  SetColliderOn(false);
  disabled_ = true;
  SoundCue::Play(kHitSound, transform().position(), kHitVolume);
  if (auto* stats = StatTracking::Instance()) stats->ModifyStat(kStatistic, 1.0);
  lastHitTime_ = engine::Time::time();
}

engine::Routine MinigameTarget::Appear() {
  const float length = spawnCurve.duration();
  for (float t = 0.0f; t < length; t += engine::Time::deltaTime()) {
    transform().localScale = maxScale * spawnCurve.Evaluate(t);
    co_await engine::NextFrame{};
  }
  transform().localScale = maxScale;
  SetColliderOn(true);
}

engine::Routine MinigameTarget::Vanish() {
  // Plays the curve backwards: with the default keys the scale swells from 1 to 1.12, then falls
  // to 0.
  for (float t = spawnCurve.duration(); t > 0.0f; t -= engine::Time::deltaTime()) {
    transform().localScale = maxScale * spawnCurve.Evaluate(t);
    co_await engine::NextFrame{};
  }
  transform().localScale = glm::vec3(0.0f);
}

void MinigameTarget::SetColliderOn(bool on) {
  if (coll) coll->SetEnabled(on);
}

}  // namespace brimvale
