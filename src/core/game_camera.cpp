/*
 * Fades the transition image in a routine that updates its alpha once per frame. With start true
 * it goes from 1 to 0 and the image is then hidden; otherwise it goes from 0 to 1 and stays
 * active.
 */
#include "core/game_camera.h"

#include "engine/time.h"

namespace brimvale {

void GameCamera::TransitionLerp(float time, bool start, std::function<void()> cb) {
  StartRoutine(Lerp(time, start, std::move(cb)));
}

void GameCamera::SetAlpha(float alpha) {
  lastAlpha_ = alpha;
  if (setTransitionImageAlpha) setTransitionImageAlpha(alpha);
}

engine::Routine GameCamera::Lerp(float time, bool start, std::function<void()> cb) {
  float t = 0.0f;
  if (setTransitionImageActive) setTransitionImageActive(true);
  while (t < time) {
    SetAlpha(start ? 1.0f - t / time : t / time);
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime();
  }
  // The loop stops before the exact end value is set, so it is set here. A time of 0 skips the
  // loop, and with it the division by time.
  if (start) {
    SetAlpha(0.0f);
    if (setTransitionImageActive) setTransitionImageActive(false);
  } else {
    SetAlpha(1.0f);
  }
  co_await engine::WaitSeconds(0.5);
  if (cb) cb();
}

}  // namespace brimvale
