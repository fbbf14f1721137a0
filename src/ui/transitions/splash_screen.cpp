/*
 * Fills a loading bar while game time stands still, then sets the time scale to 1 and raises
 * onEnd. The bar is moved by the Fill routine or by outside calls to SetFill, and a fraction of 1
 * ends the splash. Static fields carry the shown flag and the last timed fill to later instances.
 */
#include "ui/transitions/splash_screen.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/run_on_load.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace brimvale {

bool SplashScreen::SplashShown = false;
float SplashScreen::OverrideStartMinProgressRange = -1.0f;
float SplashScreen::LastRecordedFillFraction = 0.0f;

void SplashScreen::OnStart() {
  if (SplashShown) {
    // A skipped splash still raises onEnd, so its listeners run in both cases.
    End();
    return;
  }
  if (OverrideStartMinProgressRange != -1.0f) {
    minProgressRange = OverrideStartMinProgressRange;
    OverrideStartMinProgressRange = -1.0f;
  }
  if (protipText && !protips.empty())
    protipText->text = protips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(protips.size())))];
  engine::Time::SetTimeScale(0.0f);
  if (useTimerToFill) {
    StopTimedProgress();
    fill_ = StartRoutine(Fill());
  }
  SplashShown = true;
}

engine::Routine SplashScreen::Fill() {
  float t = 0.0f;
  while (t < displayTime) {
    co_await engine::NextFrame{};
    // OnStart set the time scale to zero, so scaled time would never advance this loop.
    t += engine::Time::unscaledDeltaTime();
    // std::clamp needs its bounds in order, and the range may run downwards.
    const float lo = std::min(minProgressRange, maxProgressRange), hi = std::max(minProgressRange, maxProgressRange);
    // Resumed at 0.4 with a 4 s display time, t = 2 gives 0.4 + 0.6 * 0.5 = 0.7.
    const float fraction =
        std::clamp(minProgressRange + (maxProgressRange - minProgressRange) * (t / displayTime), lo, hi);
    SetFill(fraction);
    LastRecordedFillFraction = fraction;
  }
}

void SplashScreen::StopTimedProgress() {
  if (fill_) StopRoutine(fill_);
  fill_.reset();
}

void SplashScreen::SetFill(float fraction) {
  if (loadingBar) loadingBar->SetFillAmount(fraction);
  if (fraction >= 1.0f) End();
}

void SplashScreen::End() {
  if (hideOnComplete) gameObject().SetActive(false);
  engine::Time::SetTimeScale(1.0f);
  onEnd.Invoke();
}

void SplashScreen::PrepareForReboot() {
  SplashShown = false;
  if (LastRecordedFillFraction < 1.0f) OverrideStartMinProgressRange = LastRecordedFillFraction;
}

}  // namespace brimvale

ENGINE_STATIC_RESET("SplashScreen", [] {
  brimvale::SplashScreen::SplashShown = false;
  brimvale::SplashScreen::OverrideStartMinProgressRange = -1.0f;
  brimvale::SplashScreen::LastRecordedFillFraction = 0.0f;
})
