#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace brimvale {

// One sound effect id with its variants; the audio manager plays a random one of them.
struct SoundEffect {
  std::string Name;
  std::vector<std::shared_ptr<engine::AudioClip>> Clips;
};

}  // namespace brimvale
