/*
 * Keeps a single music player alive across scenes and passes tracks and pauses on to its
 * DoubleAudioSource.
 */
#include "ui/audio/music_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/engine.h"
#include "engine/run_on_load.h"
#include "ui/audio/double_audio_source.h"

namespace vorn::ui {

namespace {
engine::Ref<MusicManager> g_instance;
}

ENGINE_STATIC_RESET("MusicManager", [] { g_instance.reset(); })

MusicManager* MusicManager::Instance() { return g_instance.get(); }

void MusicManager::OnCreate() {
  engine::DontDestroyOnLoad(&gameObject());
  if (g_instance) {
    // The whole object goes, with its sources, so the earlier player and its current track carry
    // on alone.
    engine::Destroy(&gameObject());
    return;
  }
  g_instance = this;
  musicAudio = gameObject().GetComponent<DoubleAudioSource>();
  if (!musicAudio) musicAudio = &gameObject().AddComponent<DoubleAudioSource>();
  // Sources already on the object get their group and looping only from the two calls below, so
  // they must be found first.
  musicAudio->ForceInit();
  musicAudio->SetAudioGroup(musicGroup);
  musicAudio->SetLooping(true);
}

void MusicManager::OnDestroy() {
  if (g_instance.get() == this) g_instance.reset();
}

void MusicManager::SetTrack(std::shared_ptr<engine::AudioClip> track) {
  if (musicAudio) musicAudio->CrossFade(std::move(track), kTrackVolume, kFadeSeconds, 0.0f);
}

void MusicManager::SetPause(bool value) {
  if (musicAudio) musicAudio->SetPause(value);
}

}  // namespace vorn::ui
