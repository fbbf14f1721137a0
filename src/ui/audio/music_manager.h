#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
}  // namespace engine

namespace vorn::ui {

class DoubleAudioSource;

// The one music player, kept across scene changes; each scene's track cross-fades in.
class MusicManager : public engine::Component {
 public:
  static constexpr float kTrackVolume = 1.0f;
  static constexpr float kFadeSeconds = 0.5f;

  static MusicManager* Instance();

  engine::Ref<DoubleAudioSource> musicAudio;
  std::shared_ptr<engine::AudioMixerGroup> musicGroup;

  void SetTrack(std::shared_ptr<engine::AudioClip> track);
  void SetPause(bool value);

  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace vorn::ui
