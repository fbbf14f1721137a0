#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// PCM sound, float samples in [-1, 1], channels interleaved. A clip made from a generator is
// synthesised on first use, so start-up pays only for the sounds a scene actually plays.
class AudioClip {
 public:
  using Generator = std::function<std::vector<float>()>;

  static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency, std::vector<float> samples);
  static std::shared_ptr<AudioClip> CreateDeferred(std::string name, int channels, int frequency, Generator generator);

  AudioClip(std::string name, int channels, int frequency, Generator generator);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }

  // The rest synthesise the clip when it has not been made yet (thread-safe).
  void LoadAudioData() const;
  bool loaded() const { return loaded_; }
  const std::vector<float>& data() const;
  int samples() const;  // per channel
  float length() const;

 private:
  std::string name_;
  int channels_;
  int frequency_;
  mutable Generator generator_;
  mutable std::once_flag once_;
  mutable std::vector<float> data_;
  mutable std::atomic<bool> loaded_{false};
};

}  // namespace engine
