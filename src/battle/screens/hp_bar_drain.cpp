/*
 * Each frame moves the drawn fill toward the true one, then lets the trail follow the drawn fill.
 * The trail therefore never shows less than the bar itself.
 */
#include "battle/screens/hp_bar_drain.h"

#include <algorithm>
#include <cmath>

#include "engine/time.h"
#include "engine/ui/image.h"

namespace brimvale {

float HpBarDrain::Approach(float from, float to, float dt, float minimumSpeed, float catchUpRate) {
  const float gap = to - from;
  // Large gaps close faster. At the default rates and dt 0.02, a gap of 0.5 moves 0.07, while a
  // gap of 0.04 moves at the minimum speed, 0.007.
  const float step = std::max(minimumSpeed, std::abs(gap) * catchUpRate) * dt;
  if (std::abs(gap) <= step) return to;
  return from + (gap > 0.0f ? step : -step);
}

void HpBarDrain::OnStart() {
  if (!source || !shown) return;
  shown->SetFillAmount(source->fillAmount());
  if (trail) trail->SetFillAmount(source->fillAmount());
  lastTarget_ = source->fillAmount();
  Colour(source->fillAmount());
}

void HpBarDrain::Colour(float fill) {
  // The limits belong to the lower colour: exactly 0.5 is low and exactly 0.25 is critical.
  if (shown) shown->color = fill > 0.5f ? fullColour : fill > 0.25f ? lowColour : criticalColour;
}

void HpBarDrain::OnUpdate() {
  if (!source || !shown) return;
  const float dt = engine::Time::deltaTime();
  const float target = std::clamp(source->fillAmount(), 0.0f, 1.0f);
  // Every further loss restarts the hold.
  if (target < lastTarget_) trailWait_ = trailHold;
  lastTarget_ = target;
  const float now = shown->fillAmount();
  if (now != target) {
    const float next = Approach(now, target, dt, minimumSpeed, catchUpRate);
    shown->SetFillAmount(next);
    Colour(next);
  }
  if (!trail) return;
  const float drawn = shown->fillAmount();
  // Healing fills both at once; a loss leaves the trail behind for a moment.
  if (trail->fillAmount() <= drawn) {
    if (trail->fillAmount() != drawn) trail->SetFillAmount(drawn);
    return;
  }
  if (trailWait_ > 0.0f) {
    trailWait_ -= dt;
    return;
  }
  // A catch-up rate of 0 leaves only the steady trailSpeed.
  trail->SetFillAmount(Approach(trail->fillAmount(), drawn, dt, trailSpeed, 0.0f));
}

}  // namespace brimvale
