/*
 * Resamples and sums the current voices into a stereo buffer on the device's thread, from lists
 * another thread submits. Submit fills pending_ under the mutex; Mix swaps it into active_ when it
 * can and keeps one cursor per voice, in the same order. Cursors carry position and gain from
 * buffer to buffer, so a resubmitted voice plays on.
 */
#include "engine/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace engine {

namespace {
// Transparent below the knee; above it, bends towards full scale instead of clipping hard.
float SoftLimit(float x) {
  constexpr float knee = 0.8f;
  const float magnitude = std::fabs(x);
  if (magnitude <= knee) return x;
  // The curve leaves the knee with slope 1, so there is no kink: 1.0 becomes about 0.952 and 1.2
  // about 0.993.
  const float bent = knee + (1.0f - knee) * std::tanh((magnitude - knee) / (1.0f - knee));
  return std::copysign(bent, x);
}
}  // namespace

VoiceMixer::VoiceMixer(int outputFrequency) : outputFrequency_(outputFrequency) {
  pending_.reserve(kMaxVoices);
  active_.reserve(kMaxVoices);
  cursors_.reserve(kMaxVoices);
  nextCursors_.reserve(kMaxVoices);
}

void VoiceMixer::Submit(std::vector<Voice> voices) {
  // Voices past the limit are dropped from the end of the list. Reserving happens before the lock,
  // which then covers only a swap.
  if (voices.size() > kMaxVoices) voices.resize(kMaxVoices);
  voices.reserve(kMaxVoices);
  {
    std::lock_guard lock(mutex_);
    std::swap(pending_, voices);
    hasPending_ = true;
  }
  // `voices` now holds a list the device thread has finished with; it is released here.
}

void VoiceMixer::TakeSubmitted() {
  // The device thread must not wait. If the lock is taken, the old list plays for one more buffer
  // and hasPending_ stays set for the next call.
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock() || !hasPending_) return;
  // The old list goes back to pending_, so the next Submit releases its clips on the submitting
  // thread.
  std::swap(active_, pending_);
  hasPending_ = false;
  lock.unlock();

  nextCursors_.clear();
  for (const Voice& voice : active_) {
    Cursor next;
    auto same = std::find_if(cursors_.begin(), cursors_.end(), [&](const Cursor& c) { return c.id == voice.id; });
    // The same id and serial keep position, gain and the finished mark, so an ended one-shot stays
    // silent while it is still submitted. Otherwise the voice starts afresh at its full gain.
    if (same != cursors_.end() && same->serial == voice.serial) {
      next = *same;
    } else {
      next.id = voice.id;
      next.serial = voice.serial;
      next.position = voice.clip ? voice.startSeconds * voice.clip->frequency() : 0.0;
      next.gain = voice.gain;
    }
    nextCursors_.push_back(next);
  }
  std::swap(cursors_, nextCursors_);
}

void VoiceMixer::Mix(float* stereo, int frames) {
  TakeSubmitted();
  std::fill(stereo, stereo + 2 * static_cast<std::size_t>(frames), 0.0f);
  for (std::size_t i = 0; i < active_.size() && i < cursors_.size(); ++i) MixVoice(active_[i], cursors_[i], stereo, frames);
  for (int i = 0; i < 2 * frames; ++i) stereo[i] = SoftLimit(stereo[i]);
}

void VoiceMixer::MixVoice(const Voice& voice, Cursor& cursor, float* stereo, int frames) {
  if (!voice.clip || voice.paused || cursor.finished || !voice.clip->loaded()) return;
  const std::vector<float>& data = voice.clip->data();
  const int channels = voice.clip->channels();
  const std::size_t length = data.size() / static_cast<std::size_t>(channels);
  if (length == 0) return;
  // Clip frames per output frame: a 22050 Hz clip at pitch 1 and 44100 Hz output advances by 0.5.
  const double step = voice.pitch * voice.clip->frequency() / outputFrequency_;
  // Gain moves across the buffer, so fades and switches do not click.
  const float gainStep = (voice.gain - cursor.gain) / static_cast<float>(frames);
  float gain = cursor.gain;
  double position = cursor.position;
  for (int f = 0; f < frames; ++f) {
    if (position >= static_cast<double>(length)) {
      if (!voice.loop) {
        cursor.finished = true;
        break;
      }
      // The remainder keeps the fraction, so the loop point does not shift the timing.
      position = std::fmod(position, static_cast<double>(length));
    }
    const std::size_t index = static_cast<std::size_t>(position);
    const float fraction = static_cast<float>(position - static_cast<double>(index));
    std::size_t nextIndex = index + 1;
    // The last frame blends into the first in a loop, and into itself in a one-shot.
    if (nextIndex >= length) nextIndex = voice.loop ? 0 : index;
    gain += gainStep;
    for (int side = 0; side < 2; ++side) {
      // A mono clip feeds both sides; channels after the second are not read.
      const int channel = std::min(side, channels - 1);
      const float a = data[index * channels + channel];
      const float b = data[nextIndex * channels + channel];
      stereo[2 * f + side] += (a + (b - a) * fraction) * gain;
    }
    position += step;
  }
  cursor.position = position;
  cursor.gain = voice.gain;
}

}  // namespace engine
