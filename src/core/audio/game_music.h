#pragma once

#include <memory>

namespace engine {
class AudioClip;
}

namespace brimvale {

enum class MusicTrack { Field, Battle, GoldRush, TargetPractice };

// One short loop per scene, composed here and synthesised the first time it plays.
class GameMusic {
 public:
  static std::shared_ptr<engine::AudioClip> Track(MusicTrack track);
  // By scene build index: 0 field, 1 league battle, 2 gold rush, 3 target practice.
  static std::shared_ptr<engine::AudioClip> ForScene(int buildIndex);
};

}  // namespace brimvale
