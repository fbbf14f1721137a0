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
  // By scene build index (SceneId); the field's track for any other.
  static std::shared_ptr<engine::AudioClip> ForScene(int buildIndex);
};

}  // namespace brimvale
