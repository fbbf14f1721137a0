/*
 * Builds one mixer on first use and shares it with all callers; Music and Effects look up its
 * groups by name.
 */
#include "ui/audio/game_audio_mixer.h"

#include "engine/audio/audio_mixer.h"
#include "engine/run_on_load.h"

namespace brimvale {

namespace {
constexpr const char* kMusicGroup = "Music";
constexpr const char* kEffectsGroup = "SFX";
}  // namespace

ENGINE_STATIC_RESET("GameAudioMixer", [] { GameAudioMixer::Reset(); })

const std::shared_ptr<engine::AudioMixer>& GameAudioMixer::Get() {
  static const std::shared_ptr<engine::AudioMixer> mixer = [] {
    auto m = std::make_shared<engine::AudioMixer>();
    m->ExposeVolume("MusicVolume", m->AddGroup(kMusicGroup));
    m->ExposeVolume("SFXVolume", m->AddGroup(kEffectsGroup));
    return m;
  }();
  return mixer;
}

std::shared_ptr<engine::AudioMixerGroup> GameAudioMixer::Music() { return Get()->FindGroup(kMusicGroup); }
std::shared_ptr<engine::AudioMixerGroup> GameAudioMixer::Effects() { return Get()->FindGroup(kEffectsGroup); }

void GameAudioMixer::Reset() {
  // The mixer is a function static that lives on through a reset, so its groups are set back
  // instead. Zero decibels leaves the signal unchanged.
  for (const auto& group : Get()->groups()) group->SetVolumeDb(0.0f);
}

}  // namespace brimvale
