#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

// What the output needs of one playing source: copied from the main thread once per frame, so
// the device's thread never reads game state.
struct Voice {
  std::uint64_t id = 0;
  std::uint32_t serial = 0;  // a new value restarts the voice at startSeconds
  std::shared_ptr<const AudioClip> clip;
  float gain = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool paused = false;
  double startSeconds = 0.0;
};

}  // namespace engine
