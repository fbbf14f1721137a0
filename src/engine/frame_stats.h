#pragma once

#include <cstddef>

namespace engine {

// A log line every period with the frames stepped and drawn so far, for measuring what the
// window costs (--frame-stats). Off when the period is zero.
class FrameStats {
 public:
  explicit FrameStats(double periodSeconds) : period_(periodSeconds) {}
  void Tick(double now, long stepped, long drawn, std::size_t textureBytes, const char* pace);

 private:
  double period_;
  double next_ = -1.0;
  long lastStepped_ = 0;
  long lastDrawn_ = 0;
};

}  // namespace engine
