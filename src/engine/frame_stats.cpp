#include "engine/frame_stats.h"

#include <spdlog/spdlog.h>

namespace engine {

void FrameStats::Tick(double now, long stepped, long drawn, const char* pace) {
  if (period_ <= 0.0) return;
  if (next_ < 0.0) next_ = now + period_;
  if (now < next_) return;
  spdlog::info("frame stats: stepped {} ({:+}), drawn {} ({:+}), pace {}", stepped, stepped - lastStepped_, drawn,
               drawn - lastDrawn_, pace);
  lastStepped_ = stepped;
  lastDrawn_ = drawn;
  next_ = now + period_;
}

}  // namespace engine
