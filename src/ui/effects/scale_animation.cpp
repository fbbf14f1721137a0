/*
 * Derives the scale each update from the time passed since spawnTime, reading spawnAnim forwards
 * to grow and backwards to shrink, then idleAnim. Activate and Deactivate only set the clocks and
 * the despawning flag that OnUpdate acts on.
 */
#include "ui/effects/scale_animation.h"

#include "engine/game_object.h"
#include "engine/time.h"

namespace brimvale {

namespace {
double Now() { return engine::Time::realtimeSinceStartup(); }
}  // namespace

void ScaleAnimation::OnCreate() { spawnAnimationLength = spawnAnim.duration(); }

void ScaleAnimation::OnEnable() {
  if (activateOnWake) Activate();
}

void ScaleAnimation::Activate() {
  gameObject().SetActive(true);
  const double now = Now();
  if (despawning) {
    // With a 0.25 second curve and 0.1 seconds of shrinking done, spawnTime is set 0.15 seconds
    // back, the curve point the shrinking had reached.
    despawning = false;
    // Grow back from the size the shrinking had reached.
    spawnTime = now - (spawnAnimationLength - (now - spawnTime));
  } else {
    spawnTime = now;
  }
  if (skipSpawnAnimation) {
    idleTime = now;
  } else {
    SetScale(spawnAnim.Evaluate(0.0f));
    // The idle clock starts when growing ends, so idleAnim is read from its beginning.
    idleTime = now + spawnAnimationLength;
  }
}

void ScaleAnimation::Deactivate() {
  if (!gameObject().activeInHierarchy()) return;
  despawning = true;
  spawnTime = Now();
}

void ScaleAnimation::OnUpdate() {
  const double now = Now();
  const float elapsed = static_cast<float>(now - spawnTime);
  if (despawning && elapsed >= spawnAnimationLength) {
    // Cleared before hiding, so that OnDisable sees a finished shrink and returns early.
    despawning = false;
    gameObject().SetActive(false);
  } else if (despawning) {
    SetScale(spawnAnim.Evaluate(spawnAnimationLength - elapsed));
  } else if (elapsed < spawnAnimationLength && !skipSpawnAnimation) {
    SetScale(spawnAnim.Evaluate(elapsed));
  } else {
    SetScale(idleAnim.Evaluate(static_cast<float>(now - idleTime)));
  }
}

void ScaleAnimation::OnDisable() {
  if (!despawning) return;
  // Hidden in mid-shrink by something else: finish at the curve's starting size.
  SetScale(spawnAnim.Evaluate(0.0f));
  despawning = false;
}

void ScaleAnimation::SetScale(float scale) { transform().localScale = glm::vec3(scale, scale, scale); }

}  // namespace brimvale
