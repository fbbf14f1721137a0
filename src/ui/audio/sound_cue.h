#pragma once

#include <string>

#include <glm/glm.hpp>

namespace brimvale {

// Plays a sound effect through the scene's audio manager, when the scene has one.
class SoundCue {
 public:
  static void Play(const std::string& soundId);
  static void Play(const std::string& soundId, glm::vec3 position, float volume);
};

}  // namespace brimvale
