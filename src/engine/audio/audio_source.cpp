#include "engine/audio/audio_source.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace engine {

namespace {
std::vector<AudioSource*>& EnabledSources() {
  static std::vector<AudioSource*> sources;
  return sources;
}
std::uint64_t NextVoiceId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
}  // namespace

AudioSource::AudioSource() : voiceId_(NextVoiceId()) {}
AudioSource::~AudioSource() { std::erase(EnabledSources(), this); }

const std::vector<AudioSource*>& AudioSource::Enabled() { return EnabledSources(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) { volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetPitch(float pitch) { pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, 3.0f); }

void AudioSource::Play() {
  if (!clip_ || !isActiveAndEnabled()) return;
  clip_->LoadAudioData();
  if (clip_->samples() == 0) return;
  playing_ = true;
  paused_ = false;
  startedThisFrame_ = true;
  time_ = 0.0;
  ++serial_;
}

void AudioSource::Pause() {
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0;
}

void AudioSource::SetTime(float seconds) {
  if (!clip_) return;
  time_ = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip_->length()));
  ++serial_;
}

float AudioSource::OutputGain() const {
  return volume_ * (outputAudioMixerGroup ? outputAudioMixerGroup->EffectiveGain() : 1.0f);
}

// A source played during a frame starts sounding when the frame hands its voices to the output,
// so the time of the frame in which it started does not count.
void AudioSource::Advance(double realSeconds) {
  if (startedThisFrame_) {
    startedThisFrame_ = false;
    return;
  }
  if (!playing_ || paused_ || !clip_) return;
  const double length = clip_->length();
  time_ += realSeconds * pitch_;
  if (time_ < length) return;
  if (loop && length > 0.0) {
    time_ = std::fmod(time_, length);
  } else {
    playing_ = false;
    time_ = 0.0;
  }
}

void AudioSource::OnEnable() {
  EnabledSources().push_back(this);
  if (playOnEnable) Play();
}

// A disabled source falls silent and forgets where it was, as a pooled one must.
void AudioSource::OnDisable() {
  Stop();
  std::erase(EnabledSources(), this);
}

}  // namespace engine
