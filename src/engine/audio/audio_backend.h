#pragma once

#include <string>
#include <vector>

#include "engine/audio/voice.h"

namespace engine {

// Where the voices of a frame go: a sound device, or nowhere.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string name() const = 0;
  // Called once per frame on the main thread with every source that holds a voice.
  virtual void Submit(std::vector<Voice> voices) = 0;
  // The application was paused or resumed.
  virtual void SetPaused(bool paused) {}
};

}  // namespace engine
