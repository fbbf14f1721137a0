#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/voice.h"

namespace engine {

// Mixes voices into interleaved stereo float frames for an output device. The main thread
// submits a new list of voices per frame; the device's thread picks it up without waiting (it
// keeps the previous list for one more buffer when the main thread holds the lock) and never
// frees a clip, so no allocation or release happens on the device's thread.
class VoiceMixer {
 public:
  static constexpr std::size_t kMaxVoices = 64;

  explicit VoiceMixer(int outputFrequency);

  // Main thread.
  void Submit(std::vector<Voice> voices);

  // Device thread.
  void Mix(float* stereo, int frames);
  int outputFrequency() const { return outputFrequency_; }

 private:
  struct Cursor {
    std::uint64_t id = 0;
    std::uint32_t serial = 0;
    double position = 0.0;  // in clip frames
    float gain = 0.0f;
    bool finished = false;
  };

  void TakeSubmitted();
  void MixVoice(const Voice& voice, Cursor& cursor, float* stereo, int frames);

  int outputFrequency_;
  std::mutex mutex_;
  std::vector<Voice> pending_;
  bool hasPending_ = false;
  // Device thread only.
  std::vector<Voice> active_;
  std::vector<Cursor> cursors_;
  std::vector<Cursor> nextCursors_;
};

}  // namespace engine
