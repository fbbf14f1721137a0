#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One bus of a mixer. Its volume is in decibels; the gain it applies is its own times its parents'.
class AudioMixerGroup {
 public:
  AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
      : name_(std::move(name)), parent_(std::move(parent)) {}

  const std::string& name() const { return name_; }
  const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }
  float volumeDb() const { return volumeDb_; }
  void SetVolumeDb(float db);
  float EffectiveGain() const;

 private:
  std::string name_;
  std::shared_ptr<AudioMixerGroup> parent_;
  float volumeDb_ = 0.0f;
};

// Groups in a tree under "Master", with volumes exposed as named parameters ("MusicVolume").
class AudioMixer {
 public:
  static constexpr float kSilentDb = -80.0f;
  static constexpr float kMaxDb = 20.0f;

  AudioMixer();

  const std::shared_ptr<AudioMixerGroup>& master() const { return groups_.front(); }
  // A new group below `parent` (below the master when none is given).
  std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& name, std::shared_ptr<AudioMixerGroup> parent = nullptr);
  std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;
  const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

  void ExposeVolume(const std::string& parameter, std::shared_ptr<AudioMixerGroup> group);
  // False for a parameter that is not exposed. Values are clamped to [-80, 20] dB.
  bool SetFloat(const std::string& parameter, float value);
  bool GetFloat(const std::string& parameter, float& value) const;

  static float DbToGain(float db);

 private:
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
  std::map<std::string, std::shared_ptr<AudioMixerGroup>> exposed_;
};

}  // namespace engine
