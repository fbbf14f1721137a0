#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
struct RoutineState;
}  // namespace engine

namespace vorn::ui {

// Two sources on one object that take turns: the next track fades in on one while the other
// fades out (and keeps playing, silent).
class DoubleAudioSource : public engine::Component {
 public:
  void ForceInit();
  void CrossFade(std::shared_ptr<engine::AudioClip> playMe, float maxVolume, float fadingTime,
                 float delay_before_crossFade = 0.0f);
  bool isPlaying() const;
  void SetAudioGroup(std::shared_ptr<engine::AudioMixerGroup> group);
  void SetLooping(bool value);
  void SetPause(bool value);

  engine::AudioSource* source0() const { return _source0.get(); }
  engine::AudioSource* source1() const { return _source1.get(); }
  // The source the next cross-fade fades in.
  engine::AudioSource* incoming() const { return _isFirst ? _source1.get() : _source0.get(); }

  void OnCreate() override;
  void OnUpdate() override;

 private:
  engine::Routine CrossFadeRoutine(std::shared_ptr<engine::AudioClip> playMe, float maxVolume, float fadingTime,
                                   float delay);
  engine::Routine fadeSource(engine::Ref<engine::AudioSource> sourceToFade, float startVolume, float endVolume,
                             float duration);
  void Refade(engine::Ref<engine::AudioSource> source, std::shared_ptr<engine::RoutineState>& running,
              float endVolume, float duration);
  void ApplySettings(engine::AudioSource& source) const;

  engine::Ref<engine::AudioSource> _source0;
  engine::Ref<engine::AudioSource> _source1;
  bool _isFirst = true;
  std::shared_ptr<engine::RoutineState> _zerothSourceFadeRoutine;
  std::shared_ptr<engine::RoutineState> _firstSourceFadeRoutine;
  // Kept so a source added later is set up like the others.
  std::shared_ptr<engine::AudioMixerGroup> group_;
  bool looping_ = false;
  bool paused_ = false;
};

}  // namespace vorn::ui
