/*
 * Keeps a tree of volume groups and a table of parameter names that control them. SetFloat and
 * GetFloat reach a group's decibel value through that table, and EffectiveGain turns the decibels
 * of a group and its ancestors into one linear factor.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioMixerGroup::SetVolumeDb(float db) { volumeDb_ = std::clamp(db, AudioMixer::kSilentDb, AudioMixer::kMaxDb); }

float AudioMixerGroup::EffectiveGain() const {
  float gain = AudioMixer::DbToGain(volumeDb_);
  // Gains multiply up the chain, so factors of 0.5 and 0.5 give 0.25. A silent group ends the walk
  // early, since the product stays 0.
  for (const AudioMixerGroup* g = parent_.get(); g && gain > 0.0f; g = g->parent_.get())
    gain *= AudioMixer::DbToGain(g->volumeDb_);
  return gain;
}

AudioMixer::AudioMixer() { groups_.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr)); }

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& name,
                                                      std::shared_ptr<AudioMixerGroup> parent) {
  auto group = std::make_shared<AudioMixerGroup>(name, parent ? std::move(parent) : master());
  groups_.push_back(group);
  return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) const {
  // With duplicate names the group added first wins.
  for (const auto& g : groups_)
    if (g->name() == name) return g;
  return nullptr;
}

void AudioMixer::ExposeVolume(const std::string& parameter, std::shared_ptr<AudioMixerGroup> group) {
  exposed_[parameter] = std::move(group);
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
  auto it = exposed_.find(parameter);
  // NaN is refused here because std::clamp would let it through to the stored volume.
  if (it == exposed_.end() || std::isnan(value)) return false;
  it->second->SetVolumeDb(value);
  return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
  auto it = exposed_.find(parameter);
  if (it == exposed_.end()) return false;
  value = it->second->volumeDb();
  return true;
}

float AudioMixer::DbToGain(float db) {
  // The floor counts as true silence, where the formula would still give a small positive gain.
  if (db <= kSilentDb) return 0.0f;
  return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

}  // namespace engine
