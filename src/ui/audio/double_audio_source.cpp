/*
 * Cross-fades between two sources by swapping their roles at each change of track. CrossFade
 * starts a routine that loads the incoming source and launches one volume fade per source, while
 * _isFirst records whose turn it is. Group, looping and pause are stored as well as applied, so
 * that sources added by ForceInit receive them.
 */
#include "ui/audio/double_audio_source.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/time.h"

namespace vorn::ui {

void DoubleAudioSource::OnCreate() { ForceInit(); }

void DoubleAudioSource::OnUpdate() {
  if (!_source0 || !_source1) ForceInit();
}

void DoubleAudioSource::ForceInit() {
  // Sources already on the object are reused and only the shortfall is added, so repeated calls do
  // not pile up sources.
  auto sources = gameObject().GetComponents<engine::AudioSource>();
  while (sources.size() < 2) {
    auto& added = gameObject().AddComponent<engine::AudioSource>();
    ApplySettings(added);
    sources.push_back(&added);
  }
  _source0 = sources[0];
  _source1 = sources[1];
}

void DoubleAudioSource::ApplySettings(engine::AudioSource& source) const {
  if (group_) source.outputAudioMixerGroup = group_;
  source.loop = looping_;
  if (paused_) source.Pause();
}

void DoubleAudioSource::CrossFade(std::shared_ptr<engine::AudioClip> playMe, float maxVolume, float fadingTime,
                                  float delay_before_crossFade) {
  StartRoutine(CrossFadeRoutine(std::move(playMe), maxVolume, fadingTime, delay_before_crossFade));
}

engine::Routine DoubleAudioSource::CrossFadeRoutine(std::shared_ptr<engine::AudioClip> playMe, float maxVolume,
                                                    float fadingTime, float delay) {
  // The wait comes before _isFirst is read, so the direction depends on the state when the fade
  // begins and not when it was requested.
  if (delay > 0.0f) co_await engine::WaitSeconds(delay);
  if (!_source0 || !_source1) ForceInit();
  // While _isFirst is true, _source0 is the outgoing source and _source1 the incoming one, so the
  // very first track plays on _source1.
  const bool toFirst = _isFirst;
  engine::Ref<engine::AudioSource> in = toFirst ? _source1 : _source0;
  engine::Ref<engine::AudioSource> out = toFirst ? _source0 : _source1;
  in->SetClip(std::move(playMe));
  in->Play();
  // Refade takes the current volume as its starting point, so this must be zero before the call
  // below.
  in->SetVolume(0.0f);
  // Each handle stays with its source: _zerothSourceFadeRoutine with _source0,
  // _firstSourceFadeRoutine with _source1.
  Refade(in, toFirst ? _firstSourceFadeRoutine : _zerothSourceFadeRoutine, maxVolume, fadingTime);
  Refade(out, toFirst ? _zerothSourceFadeRoutine : _firstSourceFadeRoutine, 0.0f, fadingTime);
  _isFirst = !_isFirst;
}

void DoubleAudioSource::Refade(engine::Ref<engine::AudioSource> source, std::shared_ptr<engine::RoutineState>& running,
                               float endVolume, float duration) {
  // Two fades on one source would overwrite each other's volume every frame. The new fade starts
  // from wherever the stopped one left the volume, so there is no jump.
  StopRoutine(running);
  running = StartRoutine(fadeSource(source, source->volume(), endVolume, duration));
}

// Ends on the frame the fraction reaches 1 as well: an end volume outside [0, 1] is never
// reached by the clamped volume, and the fade must not run for ever.
engine::Routine DoubleAudioSource::fadeSource(engine::Ref<engine::AudioSource> sourceToFade, float startVolume,
                                              float endVolume, float duration) {
  // Sets the end volume at once and avoids dividing by a zero duration below.
  if (duration <= 0.0f) {
    if (sourceToFade) sourceToFade->SetVolume(endVolume);
    co_return;
  }
  const double start = engine::Time::time();
  while (sourceToFade) {
    // For a fade from 0 to 1 over 0.5 seconds, 0.25 seconds in gives a fraction of 0.5 and a
    // volume of 0.5.
    const float fraction = std::clamp(static_cast<float>((engine::Time::time() - start) / duration), 0.0f, 1.0f);
    const float volume = std::clamp((1.0f - fraction) * startVolume + fraction * endVolume, 0.0f, 1.0f);
    sourceToFade->SetVolume(volume);
    if (volume == endVolume || fraction >= 1.0f) co_return;
    co_await engine::NextFrame();
  }
}

bool DoubleAudioSource::isPlaying() const {
  return (_source0 && _source0->isPlaying()) || (_source1 && _source1->isPlaying());
}

void DoubleAudioSource::SetAudioGroup(std::shared_ptr<engine::AudioMixerGroup> group) {
  group_ = std::move(group);
  for (auto* source : {_source0.get(), _source1.get()})
    if (source) source->outputAudioMixerGroup = group_;
}

void DoubleAudioSource::SetLooping(bool value) {
  looping_ = value;
  for (auto* source : {_source0.get(), _source1.get()})
    if (source) source->loop = value;
}

void DoubleAudioSource::SetPause(bool value) {
  paused_ = value;
  for (auto* source : {_source0.get(), _source1.get()}) {
    if (!source) continue;
    if (value)
      source->Pause();
    else
      source->UnPause();
  }
}

}  // namespace vorn::ui
