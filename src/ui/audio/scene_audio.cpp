/*
 * Assembles a scene's sound objects and describes the pooled sources that AudioManager plays on.
 * Objects are created inactive, given their components and settings, and then Add activates its
 * two, the music manager first.
 */
#include "ui/audio/scene_audio.h"

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "ui/audio/audio_manager.h"
#include "ui/audio/double_audio_source.h"
#include "ui/audio/game_audio_mixer.h"
#include "core/audio/game_music.h"
#include "core/audio/game_sounds.h"
#include "ui/audio/music_manager.h"
#include "ui/audio/poolable_audio.h"

namespace brimvale {

void SceneAudio::Add(int sceneBuildIndex) {
  // Configured while inactive, so their creation hooks see the settings.
  engine::GameObject* music = engine::CreateGameObject("MusicManager", nullptr, false);
  music->AddComponent<vorn::ui::DoubleAudioSource>();
  // MusicManager passes this group on in OnCreate. If a player from an earlier scene exists, this
  // new object destroys itself on activation, and the scene's track reaches the older one through
  // AudioManager.
  music->AddComponent<vorn::ui::MusicManager>().musicGroup = GameAudioMixer::Music();
  music->SetActive(true);

  engine::GameObject* sounds = engine::CreateGameObject("AudioManager", nullptr, false);
  auto& manager = sounds->AddComponent<vorn::ui::AudioManager>();
  manager.mixer = GameAudioMixer::Get();
  manager.Effects = GameSounds::Effects();
  manager.music = GameMusic::ForScene(sceneBuildIndex);
  sounds->SetActive(true);
}

vorn::general::PoolableObject SceneAudio::PoolEntry(int amount) {
  // AudioManager::Play asks the pool for this same key.
  return {vorn::ui::AudioManager::kPoolKey, &SceneAudio::CreatePooledSource, amount};
}

engine::GameObject* SceneAudio::CreatePooledSource(engine::GameObject* parent) {
  engine::GameObject* object = engine::CreateGameObject(vorn::ui::AudioManager::kPoolKey, parent, false);
  object->AddComponent<engine::AudioSource>().outputAudioMixerGroup = GameAudioMixer::Effects();
  // Without this component a finished source would not go back to the pool.
  object->AddComponent<vorn::ui::PoolableAudio>();
  return object;
}

}  // namespace brimvale
