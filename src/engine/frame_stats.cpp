/*
 * Reads the CPU clocks and turns running totals into one log line per period. Callers pass totals
 * that only grow; Tick subtracts the ones it kept at the last report, so each line describes just
 * the time between two reports.
 */
#include "engine/frame_stats.h"

#include <spdlog/spdlog.h>

#include <ctime>

namespace engine {

namespace {
double Seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

double ThreadCpuSeconds() { return Seconds(CLOCK_THREAD_CPUTIME_ID); }
double ProcessCpuSeconds() { return Seconds(CLOCK_PROCESS_CPUTIME_ID); }

void FrameStats::Tick(double now, long stepped, long drawn, std::size_t textureBytes, const char* pace,
                      const FrameCosts& costs) {
  if (period_ <= 0.0) return;
  // A negative next_ means not started: the first call sets the deadline and takes the costs so
  // far as the baseline.
  if (next_ < 0.0) {
    next_ = now + period_;
    last_ = costs;
  }
  if (now < next_) return;
  const long frames = drawn - lastDrawn_;
  // Turns CPU seconds into milliseconds per frame: 0.12 s over 60 frames is 0.12 * 1000 / 60 = 2
  // ms. With no frame drawn it is zero, which avoids a division by zero.
  const double perFrame = frames > 0 ? 1000.0 / static_cast<double>(frames) : 0.0;
  // The step's time contains the other three, so they are taken off to leave the update alone.
  const double update = (costs.step - last_.step) - (costs.build - last_.build) - (costs.draw - last_.draw) -
                        (costs.present - last_.present);
  const long long windowPixels = costs.windowPixels - last_.windowPixels;
  const double shown =
      windowPixels > 0 ? 100.0 * static_cast<double>(costs.shownPixels - last_.shownPixels) / windowPixels : 0.0;
  spdlog::info(
      "frame stats: stepped {} ({:+}), drawn {} ({:+}), pace {}, textures {:.1f} MB; CPU ms per frame drawn: process "
      "{:.2f}, loop {:.2f}, update {:.2f}, build {:.2f}, draw {:.2f}, present {:.2f} ({:.0f} % shown, {:.0f} % drawn); a frame drawn: {:.0f} commands over {:.2f} screens",
      stepped, stepped - lastStepped_, drawn, frames, pace, textureBytes / 1048576.0,
      (costs.process - last_.process) * perFrame, (costs.loop - last_.loop) * perFrame, update * perFrame,
      (costs.build - last_.build) * perFrame, (costs.draw - last_.draw) * perFrame,
      (costs.present - last_.present) * perFrame, shown,
      costs.targetPixels > last_.targetPixels
          ? 100.0 * static_cast<double>(costs.drawnPixels - last_.drawnPixels) /
                static_cast<double>(costs.targetPixels - last_.targetPixels)
          : 0.0,
      frames > 0 ? static_cast<double>(costs.commands - last_.commands) / frames : 0.0,
      frames > 0 && windowPixels > 0
          ? static_cast<double>(costs.coveredPixels - last_.coveredPixels) / static_cast<double>(windowPixels)
          : 0.0);
  lastStepped_ = stepped;
  lastDrawn_ = drawn;
  last_ = costs;
  // Counted from now rather than from the old deadline, so a late call is not followed by a burst
  // of reports.
  next_ = now + period_;
}

}  // namespace engine
