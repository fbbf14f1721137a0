/*
 * Holds interleaved samples that are either supplied at once or generated on first use. Both ways
 * share once_: Create fills data_ and spends the flag, while CreateDeferred leaves the generator
 * for LoadAudioData. data(), samples() and length() all go through that load, so asking for a
 * length can trigger synthesis.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, int frequency, Generator generator)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), generator_(std::move(generator)) {
  if (channels_ < 1 || frequency_ < 1) throw std::invalid_argument("audio clip " + name_ + ": bad format");
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples) {
  auto clip = std::make_shared<AudioClip>(std::move(name), channels, frequency, nullptr);
  clip->data_ = std::move(samples);
  // Drops an incomplete last frame: 7 stereo samples become 6. The constructor has already
  // rejected a channel count below 1, so the modulo cannot divide by zero.
  clip->data_.resize(clip->data_.size() - clip->data_.size() % static_cast<std::size_t>(channels));
  std::call_once(clip->once_, [] {});
  clip->loaded_ = true;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateDeferred(std::string name, int channels, int frequency,
                                                     Generator generator) {
  return std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(generator));
}

void AudioClip::LoadAudioData() const {
  // Concurrent callers wait for the one running load. If the generator throws, the flag stays
  // unspent and the next call tries again.
  std::call_once(once_, [this] {
    if (generator_) data_ = generator_();
    // Frees whatever the generator captured, as it will not run again.
    generator_ = nullptr;
    data_.resize(data_.size() - data_.size() % static_cast<std::size_t>(channels_));
    loaded_ = true;
  });
}

const std::vector<float>& AudioClip::data() const {
  LoadAudioData();
  return data_;
}

int AudioClip::samples() const { return static_cast<int>(data().size() / static_cast<std::size_t>(channels_)); }

float AudioClip::length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }

}  // namespace engine
