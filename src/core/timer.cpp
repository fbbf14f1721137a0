/*
 * Advances a countdown by the frame's delta time, draws it and ends it. With fixedDuration t
 * climbs towards time; without it time falls towards t. Either way time - t is what remains, and
 * once it is used up Finish runs the callback and then OnEnd.
 */
#include "core/timer.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/time.h"

namespace brimvale {

void Timer::StartTimer(float timerLength, const std::string& icon, std::function<void()> endAction) {
  SetEnabled(true);
  t = 0.0f;
  time = timerLength;
  if (auto* image = timerIcon.get()) {
    image->sprite = icon;
    image->SetEnabled(true);
  }
  Show(timerLength);
  Callback = std::move(endAction);
  running = true;
}

void Timer::StartTimer() {
  t = 0.0f;
  SetEnabled(true);
  Show(time);
  running = true;
}

// Takes what GetProgress gives: with a length of 30, a progress of 10 shows 20 left under
// fixedDuration and 10 left without it.
void Timer::SetProgress(float progress) {
  if (fixedDuration) {
    t = progress;
    Show(time - t);
  } else {
    time = progress;
    Show(time);
  }
}

void Timer::ForceStop() {
  if (running) Finish();
}

void Timer::Finish() {
  // Cleared first, so a ForceStop made from the callback or a listener does not finish a second
  // time.
  running = false;
  if (Callback) Callback();
  OnEnd.Invoke();
}

// A remainder that overshoots zero in the last frame still reads as zero.
std::string Timer::TimeLengthToString(float seconds) const {
  const long s = std::max(0L, std::lround(seconds));
  if (!convertTime) return std::to_string(s);
  // The format follows time, not the seconds passed in: for 125 seconds, a time of 600 gives 2:05
  // and one of 3700 gives 00:02:05.
  if (time < 3600.0f) return fmt::format("{}:{:02}", s / 60, s % 60);
  return fmt::format("{:02}:{:02}:{:02}", s / 3600, (s % 3600) / 60, s % 60);
}

void Timer::Show(float seconds) {
  if (auto* label = remainingTimeText.get()) label->text = TimeLengthToString(seconds);
}

void Timer::OnUpdate() {
  const float dt = engine::Time::deltaTime();
  if (fixedDuration) {
    if (t < time && running && !paused_) {
      t += dt;
      if (auto* image = countdownImage.get()) {
        const float share = time > 0.0f ? t / time : 1.0f;
        image->SetFillAmount(invertCountdownGraphic ? share : 1.0f - share);
      }
    }
    Show(time - t);
    if (t >= time && running) {
      Show(0.0f);
      Finish();
    }
  } else {
    if (time > t && running && !paused_) time -= dt;
    Show(time - t);
    if (time <= t && running) {
      Show(0.0f);
      Finish();
    }
  }
}

}  // namespace brimvale
