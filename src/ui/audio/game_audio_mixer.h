#pragma once

#include <memory>

namespace engine {
class AudioMixer;
class AudioMixerGroup;
}  // namespace engine

namespace brimvale {

// The game's mixer: Master with a "Music" and an "SFX" group, whose volumes are the exposed
// parameters "MusicVolume" and "SFXVolume".
class GameAudioMixer {
 public:
  static const std::shared_ptr<engine::AudioMixer>& Get();
  static std::shared_ptr<engine::AudioMixerGroup> Music();
  static std::shared_ptr<engine::AudioMixerGroup> Effects();
  // Back to full volume everywhere, as at start-up.
  static void Reset();
};

}  // namespace brimvale
