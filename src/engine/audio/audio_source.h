#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

// Plays one clip. Its playing state runs on the frame clock (advanced by the audio module after
// each frame), so it needs no device: a one-shot stops being isPlaying once its clip length has
// passed, whatever the output does.
class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A different clip stops the one playing.
  void SetClip(std::shared_ptr<AudioClip> clip);

  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to [0, 1]
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);  // playback speed, clamped to [0, 3]
  bool loop = false;
  bool playOnEnable = false;
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

  void Play();
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return playing_ && paused_; }
  // Seconds into the clip.
  float time() const { return static_cast<float>(time_); }
  void SetTime(float seconds);

  // Gain of the output: volume times the mixer groups above it.
  float OutputGain() const;

  void OnEnable() override;
  void OnDisable() override;

  // For the audio module.
  static const std::vector<AudioSource*>& Enabled();
  void Advance(double realSeconds);
  std::uint64_t voiceId() const { return voiceId_; }
  // Changes whenever playback jumps (play, seek), so the output restarts its cursor.
  std::uint32_t playSerial() const { return serial_; }
  bool hasVoice() const { return playing_; }

 private:
  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool playing_ = false;
  bool paused_ = false;
  bool startedThisFrame_ = false;
  double time_ = 0.0;
  std::uint64_t voiceId_;
  std::uint32_t serial_ = 0;
};

}  // namespace engine
