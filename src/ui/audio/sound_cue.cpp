/*
 * Forwards sound requests to the current audio manager and silently drops them when there is none,
 * so callers need no check.
 */
#include "ui/audio/sound_cue.h"

#include "ui/audio/audio_manager.h"

namespace brimvale {

void SoundCue::Play(const std::string& soundId) {
  if (auto* audio = vorn::ui::AudioManager::Instance()) audio->Play(soundId);
}

void SoundCue::Play(const std::string& soundId, glm::vec3 position, float volume) {
  if (auto* audio = vorn::ui::AudioManager::Instance()) audio->Play(soundId, position, volume);
}

}  // namespace brimvale
