#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "core/audio/sound_effect.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioSource;
class Camera;
}  // namespace engine

namespace vorn::ui {

// Plays sound effects by name on pooled sources, one manager per scene; asks the music manager
// for the scene's track when it starts.
class AudioManager : public engine::Component {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;

  using SoundEffect = brimvale::SoundEffect;

  static constexpr const char* kPoolKey = "Audio Source";
  // What every press of a button or toggle sounds like.
  static constexpr const char* kPressSound = "Click";

  static AudioManager* Instance();

  Clip music;
  std::shared_ptr<engine::AudioMixer> mixer;
  std::vector<SoundEffect> Effects;

  // A random clip of the effect; none (logged) for an unknown id.
  Clip GetClip(const std::string& clipID);

  void Play(const std::string& effectName);
  void Play(const std::string& effectName, glm::vec3 position);
  void Play(const std::string& effectName, glm::vec3 position, float volume);
  void Play(const Clip& clip, glm::vec3 position, float volume);
  // On the given source, with its own volume and place.
  void Play(const std::string& effectName, engine::AudioSource& source);

  void ToggleMusic(bool value);
  void ToggleSFX(bool value);

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  std::unordered_map<std::string, std::vector<Clip>> sfxLookup;
  engine::Ref<engine::Camera> main;
  engine::Subscription pressSound_;
};

}  // namespace vorn::ui
