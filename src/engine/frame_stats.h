#pragma once

#include <cstddef>

namespace engine {

// CPU seconds this thread has run, and the whole process (every thread).
double ThreadCpuSeconds();
double ProcessCpuSeconds();

// What the window's frames have cost so far, in CPU seconds, for the stats line's shares.
struct FrameCosts {
  double process = 0.0;  // every thread: the loop's, the sound's, the network's
  double loop = 0.0;     // the window loop's thread, its waits for events and the clock included
  double step = 0.0;     // the engine's steps, the frames' building, drawing and presenting included
  double build = 0.0;    // working out what a frame shows
  double draw = 0.0;     // its pixels
  double present = 0.0;  // handing them to the window
  long long shownPixels = 0;   // pixels handed to the window
  long long windowPixels = 0;  // the window's pixels, summed over the presents
  long long commands = 0;      // draw commands of the frames drawn
  long long drawnPixels = 0;   // pixels of the frames drawn within the area drawn again
  long long targetPixels = 0;  // the target's pixels, summed over the frames drawn
  long long coveredPixels = 0;  // pixels under those commands, overlaps counted again: the draw's work
};

// A log line every period with the frames stepped and drawn so far, for measuring what the
// window costs (--frame-stats), and what each drawn frame cost in CPU milliseconds: the
// process, the loop's thread, and within it the engine's update (the step less the frame's
// build, draw and present), the build, the draw and the present, with the share of the
// window's pixels the presents showed, the share drawn again, and the commands drawn and pixels they covered a frame.
// Off when the period is zero.
class FrameStats {
 public:
  explicit FrameStats(double periodSeconds) : period_(periodSeconds) {}
  bool enabled() const { return period_ > 0.0; }
  void Tick(double now, long stepped, long drawn, std::size_t textureBytes, const char* pace,
            const FrameCosts& costs = {});

 private:
  double period_;
  double next_ = -1.0;
  long lastStepped_ = 0;
  long lastDrawn_ = 0;
  FrameCosts last_;
};

}  // namespace engine
