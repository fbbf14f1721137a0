/*
 * Steps a value towards its target; Request raises a flag that Step clears on arrival.
 */
#include "ui/transitions/fader.h"

#include <algorithm>
#include <cmath>

namespace vorn::ui {

bool Fader::Approximately(float a, float b) {
  // Up to a magnitude of 10 the fixed 1e-5 decides.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-5f);
}

void Fader::Request(float newTarget) {
  target = newTarget;
  arrivalPending_ = true;
}

void Fader::Jump(float newTarget) {
  target = newTarget;
  value = newTarget;
}

bool Fader::Step(float maxDelta) {
  if (!moving() && !arrivalPending_) return false;
  if (moving()) {
    const float delta = target - value;
    // Never overshoots: from 0.9 towards 1 with maxDelta 0.25 gives 1.
    value = std::abs(delta) <= maxDelta ? target : value + std::copysign(maxDelta, delta);
  }
  if (moving()) return false;
  value = target;
  arrivalPending_ = false;
  return true;
}

}  // namespace vorn::ui
