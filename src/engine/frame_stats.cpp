#include "engine/frame_stats.h"

#include <spdlog/spdlog.h>

namespace engine {

void FrameStats::Tick(double now, long stepped, long drawn, std::size_t textureBytes, const char* pace) {
  if (period_ <= 0.0) return;
  if (next_ < 0.0) next_ = now + period_;
  if (now < next_) return;
  spdlog::info("frame stats: stepped {} ({:+}), drawn {} ({:+}), pace {}, textures {:.1f} MB", stepped,
               stepped - lastStepped_, drawn, drawn - lastDrawn_, pace, textureBytes / 1048576.0);
  lastStepped_ = stepped;
  lastDrawn_ = drawn;
  next_ = now + period_;
}

}  // namespace engine
