#pragma once

#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// No output; keeps the last frame's voices for whoever wants to look (tests, --headless).
class NullAudioBackend : public AudioBackend {
 public:
  std::string name() const override { return "null"; }
  void Submit(std::vector<Voice> voices) override { voices_ = std::move(voices); }
  void SetPaused(bool paused) override { paused_ = paused; }

  const std::vector<Voice>& voices() const { return voices_; }
  bool paused() const { return paused_; }

 private:
  std::vector<Voice> voices_;
  bool paused_ = false;
};

}  // namespace engine
