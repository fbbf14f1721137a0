/*
 * Turns effect names into playing sounds. OnCreate indexes the effect list by name; a Play call
 * with a name picks a clip through GetClip and passes it to the clip overload, which takes an
 * object from the pool, sets it up and starts it. The overload with a source bypasses the pool. A
 * playing object is not handed back here, since PoolableAudio does that when its sound ends.
 */
#include "ui/audio/audio_manager.h"

#include <spdlog/spdlog.h>

#include "core/object_pool.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/run_on_load.h"
#include "engine/transform.h"
#include "engine/ui/selectable.h"
#include "ui/audio/music_manager.h"

namespace vorn::ui {

namespace {
engine::Ref<AudioManager> g_instance;
constexpr float kOnDb = 0.0f;
// An amplitude factor of 0.0001 (10 to the power -80/20), in practice silence.
constexpr float kOffDb = -80.0f;
}  // namespace

ENGINE_STATIC_RESET("AudioManager", [] { g_instance.reset(); })

AudioManager* AudioManager::Instance() { return g_instance.get(); }

void AudioManager::OnCreate() {
  if (g_instance) {
    engine::Destroy(this);
    return;
  }
  g_instance = this;
  main = engine::Camera::main();
  pressSound_ = engine::ui::Selectable::onAnyPress.Connect([this](engine::ui::Selectable&) { Play(kPressSound); });
  // Effects has to be filled before this hook runs, because names are looked up in this index and
  // not in the list.
  sfxLookup.clear();
  for (const auto& effect : Effects) {
    if (!sfxLookup.emplace(effect.Name, effect.Clips).second)
      spdlog::warn("sound effect \"{}\" is listed twice; the first one counts", effect.Name);
  }
}

void AudioManager::OnStart() {
  if (auto* musicManager = MusicManager::Instance()) musicManager->SetTrack(music);
}

void AudioManager::OnDestroy() {
  // A duplicate that OnCreate turned away is destroyed too, and must not clear the manager that
  // stays.
  if (g_instance.get() == this) g_instance.reset();
}

AudioManager::Clip AudioManager::GetClip(const std::string& clipID) {
  auto it = sfxLookup.find(clipID);
  // An effect listed without clips is as good as missing.
  if (it == sfxLookup.end() || it->second.empty()) {
    spdlog::error("Could not find clip with that ID");
    return nullptr;
  }
  const auto& clips = it->second;
  return clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}

void AudioManager::Play(const std::string& effectName) {
  // Without a camera the sound is placed at the origin.
  const glm::vec3 position = main ? main->transform().position() : glm::vec3(0.0f);
  Play(effectName, position, 1.0f);
}

void AudioManager::Play(const std::string& effectName, glm::vec3 position) { Play(effectName, position, 1.0f); }

void AudioManager::Play(const std::string& effectName, glm::vec3 position, float volume) {
  if (Clip clip = GetClip(effectName)) Play(clip, position, volume);
}

void AudioManager::Play(const Clip& clip, glm::vec3 position, float volume) {
  if (!clip) return;
  auto* pool = vorn::general::ObjectPool::Instance();
  if (!pool) {
    spdlog::warn("no object pool for \"{}\"; sound not played", kPoolKey);
    return;
  }
  engine::GameObject* object = pool->GetFromPool(kPoolKey);
  if (!object) return;
  auto* source = object->GetComponent<engine::AudioSource>();
  if (!source) {
    spdlog::error("pooled \"{}\" has no sound source", kPoolKey);
    // The object has already left the pool, so this early exit has to give it back.
    pool->ReturnToPool(object);
    return;
  }
  object->transform().SetPosition(position);
  source->SetClip(clip);
  source->SetVolume(volume);
  source->Play();
}

void AudioManager::Play(const std::string& effectName, engine::AudioSource& source) {
  Clip clip = GetClip(effectName);
  if (!clip) return;
  source.SetClip(clip);
  source.Play();
}

void AudioManager::ToggleMusic(bool value) {
  // The name must match the parameter GameAudioMixer exposes.
  if (mixer) mixer->SetFloat("MusicVolume", value ? kOnDb : kOffDb);
}

void AudioManager::ToggleSFX(bool value) {
  if (mixer) mixer->SetFloat("SFXVolume", value ? kOnDb : kOffDb);
}

}  // namespace vorn::ui
