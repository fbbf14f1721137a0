/*
 * Builds the game's sound effects from tones and noises instead of recorded files. Each recipe
 * function places layers on a Synthesizer at times in seconds and returns the samples brought to a
 * chosen peak. Recipes() pairs effect names with one or more such functions, and Effects() wraps
 * each in a deferred clip, once per process, so listing the effects renders nothing. Recipes share
 * no state: those that scatter sounds at random own a generator with a fixed seed.
 */
#include "core/audio/game_sounds.h"

#include <cmath>
#include <functional>
#include <random>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synthesizer.h"

namespace brimvale {

namespace {

using engine::Envelope;
using engine::Noise;
using engine::Synthesizer;
using engine::Tone;
using engine::Waveform;
using Samples = std::vector<float>;

// The two usual output levels. Click, the message chime and the points counter use the lower one;
// most sounds of play use kPeak.
constexpr float kUiPeak = 0.5f;
constexpr float kPeak = 0.7f;

float Note(float midi) { return Synthesizer::MidiToFrequency(midi); }

// Fixed seeds: a sound is the same on every run, whatever the game's random seed.
class Scatter {
 public:
  explicit Scatter(unsigned seed) : gen_(seed) {}
  // The distribution is made anew for each draw, so the generator is the only state. Every draw
  // moves it on, which means that adding or removing one changes the draws after it and with them
  // the sound.
  float Range(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen_); }
  unsigned Seed() { return static_cast<unsigned>(gen_()); }

 private:
  std::mt19937 gen_;
};

// A bell that decays over its whole length to a sustain of 0. Whole-number ratios sound tuneful;
// the coin sounds pass 1.41, which lies between them and rings like metal.
Tone Chime(float frequency, float length, float gain, float ratio = 2.0f, float index = 1.2f) {
  return Tone{.wave = Waveform::Bell, .frequency = frequency, .length = length, .gain = gain,
              .envelope = {.attack = 0.002f, .decay = length, .sustain = 0.0f, .release = length * 0.5f},
              .bellRatio = ratio, .bellIndex = index};
}

// The pitch falls from `from` to `to` within 0.07 s, which the ear takes as a blow more than a
// note. Other sounds use it as their weight.
Tone Thump(float from, float to, float gain) {
  return Tone{.wave = Waveform::Sine, .frequency = from, .endFrequency = to, .length = 0.07f, .gain = gain,
              .envelope = {.attack = 0.001f, .decay = 0.14f, .sustain = 0.0f, .release = 0.07f}};
}

// A click of noise 4 ms long. A higher `highPass` leaves it thinner: 1500 gives a latch, 4000 the
// edge of a coin.
Noise Tick(float highPass, float gain, unsigned seed) {
  return Noise{.length = 0.004f, .gain = gain, .envelope = {.attack = 0.0005f, .decay = 0.006f, .release = 0.004f},
               .lowFrom = 9000.0f, .lowTo = 9000.0f, .highPass = highPass, .seed = seed};
}

// Attack and release are each 0.4 of the length, so the swell keeps its shape at any duration. A
// `to` above `from` makes the noise open up, as in a merge; a `to` below it makes the noise die
// down, as in the fire's tail.
Noise Whoosh(float length, float gain, float from, float to, float highPass, unsigned seed = 7) {
  return Noise{.length = length, .gain = gain,
               .envelope = {.attack = length * 0.4f, .decay = length, .sustain = 0.5f, .release = length * 0.4f},
               .lowFrom = from, .lowTo = to, .highPass = highPass, .seed = seed};
}

// ---- interface ----

Samples Click() {
  // The length of the whole sound in seconds. A recipe's layers, with their tails, have to fit
  // inside it, so check it when moving a layer later or making it longer.
  Synthesizer s(0.1f);
  s.Add(0.0f, Tone{.frequency = 1500.0f, .endFrequency = 900.0f, .length = 0.012f,
                   .envelope = {.attack = 0.001f, .decay = 0.03f, .release = 0.02f}});
  s.Add(0.0f, Tone{.wave = Waveform::Triangle, .frequency = 3000.0f, .length = 0.004f, .gain = 0.25f,
                   .envelope = {.attack = 0.0005f, .decay = 0.01f, .release = 0.008f}});
  s.Add(0.0f, Tick(1500.0f, 0.3f, 3));
  return s.Finish(kUiPeak);
}

Samples MessageShow() {
  Synthesizer s(0.8f);
  // Two bells five semitones apart. The second starts at 0.12 s while the first, 0.3 s long, is
  // still ringing.
  s.Add(0.0f, Chime(Note(83), 0.3f, 0.6f, 2.0f, 0.8f));
  s.Add(0.12f, Chime(Note(88), 0.4f, 0.6f, 2.0f, 0.8f));
  return s.Finish(kUiPeak);
}

// ---- field ----

Samples Spawn(float from, float to, float sparkle) {
  Synthesizer s(0.4f);
  s.Add(0.0f, Tone{.frequency = from, .endFrequency = to, .length = 0.12f,
                   .envelope = {.attack = 0.004f, .decay = 0.15f, .sustain = 0.3f, .release = 0.08f}});
  // A quieter voice at twice the frequency. Both ends are doubled, so it stays an octave above the
  // main glide all the way.
  s.Add(0.0f, Tone{.wave = Waveform::Triangle, .frequency = from * 2.0f, .endFrequency = to * 2.0f, .length = 0.1f,
                   .gain = 0.2f, .envelope = {.attack = 0.004f, .decay = 0.1f, .release = 0.06f}});
  s.Add(0.06f, Chime(sparkle, 0.1f, 0.25f));
  return s.Finish(kPeak);
}

Samples MergeDragon() {
  Synthesizer s(1.2f);
  s.Add(0.0f, Whoosh(0.25f, 0.25f, 800.0f, 5000.0f, 300.0f));
  const float notes[] = {72, 76, 79, 84};
  // The four notes of the rising chord start at 0, 0.05, 0.1 and 0.15 s. The thump at 0.18 s and
  // the bells after it land once the run is complete, so the merge seems to finish on them.
  for (int i = 0; i < 4; ++i)
    s.Add(0.05f * i, Tone{.wave = Waveform::Triangle, .frequency = Note(notes[i]), .length = 0.08f, .gain = 0.5f,
                          .envelope = {.attack = 0.003f, .decay = 0.25f, .sustain = 0.2f, .release = 0.15f},
                          .cutoff = 5000.0f});
  s.Add(0.18f, Thump(180.0f, 70.0f, 0.5f));
  s.Add(0.2f, Chime(Note(84), 0.5f, 0.4f, 2.0f, 1.5f));
  s.Add(0.22f, Chime(Note(88), 0.5f, 0.3f, 2.0f, 1.5f));
  s.Echo(0.11f, 0.3f, 0.25f);
  return s.Finish(kPeak);
}

Samples MergeDino() {
  Synthesizer s(1.1f);
  const float notes[] = {55, 59, 62, 67};
  // The envelope of a plucked note has no decay and full sustain, which leaves the fading to the
  // wave itself and only rounds off the end. Each string has its own seed, 11 to 14.
  for (int i = 0; i < 4; ++i)
    s.Add(0.06f * i, Tone{.wave = Waveform::Pluck, .frequency = Note(notes[i]), .length = 0.3f, .gain = 0.6f,
                          .envelope = {.attack = 0.002f, .decay = 0.0f, .sustain = 1.0f, .release = 0.2f},
                          .cutoff = 3000.0f, .seed = static_cast<std::uint32_t>(11 + i)});
  s.Add(0.2f, Thump(140.0f, 55.0f, 0.6f));
  for (float n : {67.0f, 71.0f})
    s.Add(0.22f, Tone{.frequency = Note(n), .length = 0.35f, .gain = 0.3f,
                      .envelope = {.attack = 0.01f, .decay = 0.4f, .sustain = 0.2f, .release = 0.2f}});
  s.Echo(0.09f, 0.25f, 0.2f);
  return s.Finish(kPeak);
}

Samples Swap(float from, float to, float blip, unsigned seed) {
  Synthesizer s(0.4f);
  s.Add(0.0f, Whoosh(0.18f, 0.6f, from, to, 250.0f, seed));
  // The blip rises by a third of its frequency, for example from 660 to about 878 Hz, and comes in
  // at 0.1 s, inside the whoosh.
  s.Add(0.1f, Tone{.frequency = blip, .endFrequency = blip * 1.33f, .length = 0.04f, .gain = 0.3f,
                   .envelope = {.attack = 0.003f, .decay = 0.06f, .release = 0.04f}});
  return s.Finish(kPeak);
}

Samples UnlockChime() {
  Synthesizer s(2.4f);
  // A low note that swells under the bells and gives them a base.
  s.Add(0.0f, Tone{.frequency = Note(50), .length = 0.8f, .gain = 0.3f,
                   .envelope = {.attack = 0.05f, .decay = 0.8f, .sustain = 0.3f, .release = 0.4f}});
  const float notes[] = {74, 78, 81, 86, 90};
  // The bells start only 0.04 s apart but last a full second, so the run piles up into one chord.
  for (int i = 0; i < 5; ++i) s.Add(0.04f * i, Chime(Note(notes[i]), 1.0f, 0.45f, 2.0f, 1.8f));
  s.Echo(0.18f, 0.35f, 0.3f);
  return s.Finish(kPeak);
}

// ---- currencies ----

Samples Coins(float base, float gap, unsigned seed) {
  Synthesizer s(0.5f);
  s.Add(0.0f, Tick(4000.0f, 0.2f, seed));
  s.Add(0.0f, Chime(base, 0.25f, 0.7f, 1.41f));
  // The second coin is 1.26 times the first, about four semitones up: 2200 Hz is answered by 2772
  // Hz after `gap` seconds.
  s.Add(gap, Chime(base * 1.26f, 0.22f, 0.5f, 1.41f));
  return s.Finish(kPeak);
}

Samples CoinsHeavy() {
  Synthesizer s(0.9f);
  Scatter scatter(21);
  s.Add(0.0f, Thump(160.0f, 60.0f, 0.6f));
  s.Add(0.0f, Noise{.length = 0.1f, .gain = 0.3f, .envelope = {.attack = 0.002f, .decay = 0.1f, .release = 0.05f},
                    .lowFrom = 1200.0f, .lowTo = 300.0f, .seed = 5});
  // Six coins fall at random moments in the first 0.28 s, each at its own pitch between 1900 and
  // 3000 Hz, over the thump that starts the sound.
  for (int i = 0; i < 6; ++i) s.Add(scatter.Range(0.0f, 0.28f), Chime(scatter.Range(1900.0f, 3000.0f), 0.22f, 0.45f, 1.41f));
  return s.Finish(kPeak);
}

Samples CoinTickUp() {
  Synthesizer s(4.6f);
  constexpr int kTicks = 48;
  for (int i = 0; i < kTicks; ++i) {
    // The pitch climbs by an equal ratio per tick, which is heard as even steps; equal steps in Hz
    // would seem to slow down. Tick 0 is at 1800 Hz, tick 24 at about 2245 and the last, tick 47,
    // at about 2774, just short of 2800.
    const float f = 1800.0f * std::pow(2800.0f / 1800.0f, static_cast<float>(i) / kTicks);
    s.Add(0.08f * i, Chime(f, 0.03f, 0.3f + 0.15f * i / kTicks, 1.41f, 0.8f));
  }
  // The last tick starts at 0.08 * 47 = 3.76 s, so the closing pair of bells follows 0.1 s later.
  // A change to the tick count or spacing has to move these and the total length too.
  s.Add(3.86f, Chime(Note(103), 0.5f, 0.8f, 2.0f));
  s.Add(3.86f, Chime(Note(98), 0.5f, 0.5f, 2.0f));
  return s.Finish(kPeak);
}

Samples CashBonus() {
  Synthesizer s(1.4f);
  s.Add(0.0f, Noise{.length = 0.04f, .gain = 0.4f, .envelope = {.attack = 0.001f, .decay = 0.05f, .release = 0.03f},
                    .lowFrom = 3000.0f, .lowTo = 3000.0f, .highPass = 800.0f, .seed = 9});
  const float notes[] = {88, 92, 95};
  // After the burst of noise the bells start at 0.06, 0.09 and 0.12 s; the higher bell below
  // enters together with the last.
  for (int i = 0; i < 3; ++i) s.Add(0.06f + 0.03f * i, Chime(Note(notes[i]), 0.6f, 0.45f, 2.0f, 1.0f));
  s.Add(0.12f, Chime(Note(100), 0.4f, 0.3f));
  s.Echo(0.12f, 0.25f, 0.2f);
  return s.Finish(kPeak);
}

// ---- trinkets, chests, achievements ----

Samples CollectTrinket() {
  Synthesizer s(0.7f);
  const float notes[] = {81, 85, 88, 93};
  // The notes are 0.035 s apart and 0.05 s long, so they run into each other and are heard as one
  // quick flourish.
  for (int i = 0; i < 4; ++i)
    s.Add(0.035f * i, Tone{.wave = Waveform::Triangle, .frequency = Note(notes[i]), .length = 0.05f, .gain = 0.5f,
                           .envelope = {.attack = 0.002f, .decay = 0.12f, .sustain = 0.1f, .release = 0.08f},
                           .cutoff = 6000.0f});
  s.Add(0.15f, Chime(Note(93), 0.3f, 0.35f));
  s.Echo(0.08f, 0.2f, 0.2f);
  return s.Finish(kPeak);
}

Samples LevelUpTrinket() {
  Synthesizer s(1.4f);
  const float run[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i)
    s.Add(0.08f * i, Tone{.wave = Waveform::Square, .frequency = Note(run[i]), .length = 0.07f, .gain = 0.35f,
                          .envelope = {.attack = 0.004f, .decay = 0.15f, .sustain = 0.3f, .release = 0.06f},
                          .cutoff = 2500.0f});
  // The notes of the run return together as a held chord at 0.34 s. The last note of the run
  // starts at 0.24 s and lasts 0.07 s, which leaves a short breath before it. Each chord note is
  // softer because four sound at once.
  for (float n : run)
    s.Add(0.34f, Tone{.wave = Waveform::Square, .frequency = Note(n), .length = 0.4f, .gain = 0.25f,
                      .envelope = {.attack = 0.01f, .decay = 0.5f, .sustain = 0.4f, .release = 0.3f},
                      .vibratoHz = 5.0f, .vibratoCents = 8.0f, .cutoff = 2500.0f});
  s.Add(0.34f, Chime(Note(96), 0.5f, 0.2f));
  return s.Finish(kPeak);
}

Samples AchievementComplete() {
  Synthesizer s(2.0f);
  const float run[] = {79, 84, 88, 91};
  for (int i = 0; i < 4; ++i)
    s.Add(0.07f * i, Tone{.wave = Waveform::Triangle, .frequency = Note(run[i]), .length = 0.06f, .gain = 0.45f,
                          .envelope = {.attack = 0.003f, .decay = 0.2f, .sustain = 0.2f, .release = 0.08f}});
  // The run ends on 91, and the chord lands at 0.3 s with the run's upper three notes and 96 on
  // top.
  for (float n : {84.0f, 88.0f, 91.0f, 96.0f}) s.Add(0.3f, Chime(Note(n), 0.8f, 0.3f, 1.0f, 1.5f));
  // A faint hiss of high noise under the chord, at a gain of 0.06, as a shimmer.
  s.Add(0.3f, Noise{.length = 0.6f, .gain = 0.06f, .envelope = {.attack = 0.2f, .decay = 0.6f, .sustain = 0.4f, .release = 0.3f},
                    .lowFrom = 12000.0f, .lowTo = 12000.0f, .highPass = 6000.0f, .seed = 13});
  s.Echo(0.15f, 0.3f, 0.25f);
  return s.Finish(kPeak);
}

Samples RewardCollect() {
  Synthesizer s(0.6f);
  // A quick rise from 400 to 1200 Hz makes the pop; two bells follow it upwards.
  s.Add(0.0f, Tone{.frequency = 400.0f, .endFrequency = 1200.0f, .length = 0.05f, .gain = 0.6f,
                   .envelope = {.attack = 0.002f, .decay = 0.06f, .release = 0.04f}});
  s.Add(0.04f, Chime(Note(96), 0.25f, 0.4f));
  s.Add(0.09f, Chime(Note(103), 0.2f, 0.25f));
  return s.Finish(kPeak);
}

// One recipe for three sizes of chest: a creak, then the lid opening, then a run of bells. The
// length allows 1.6 s after the creak. In the large chest the fifth bell starts at 0.57 s and
// lasts 0.85 s, so it ends at 1.42 of 1.95 s.
Samples OpenChest(float creakFrom, float creakLength, const std::vector<float>& sparkle, float thump, bool pad) {
  Synthesizer s(creakLength + 1.6f);
  // The fast, wide vibrato, 25 times a second by 60 cents, roughens the saw wave into a creaking
  // hinge.
  s.Add(0.0f, Tone{.wave = Waveform::Saw, .frequency = creakFrom, .endFrequency = creakFrom * 1.35f,
                   .length = creakLength, .gain = 0.3f,
                   .envelope = {.attack = 0.03f, .decay = creakLength, .sustain = 0.5f, .release = 0.05f},
                   .vibratoHz = 25.0f, .vibratoCents = 60.0f, .cutoff = 900.0f});
  // The moment the lid gives way, just after the creak. Everything below is timed from it, so a
  // longer creak shifts the rest along.
  const float open = creakLength + 0.02f;
  s.Add(open, Tick(1500.0f, 0.4f, 17));
  // A thump of 0 leaves out both the blow and the rush of air, as in the small chest. The air's
  // gain is tied to the thump, so a heavier lid moves more of it.
  if (thump > 0.0f) {
    s.Add(open, Thump(140.0f, 55.0f, thump));
    s.Add(open, Whoosh(0.3f, 0.2f * thump, 600.0f, 4000.0f, 300.0f));
  }
  if (pad)
    for (float n : {72.0f, 79.0f})
      s.Add(open, Tone{.frequency = Note(n), .length = 0.8f, .gain = 0.15f,
                       .envelope = {.attack = 0.05f, .decay = 0.8f, .sustain = 0.4f, .release = 0.4f}});
  // More bells also ring longer: two last 0.55 s each, five last 0.85 s. The echo's delay grows
  // with their number in the same way, from 0.12 to 0.15 s.
  for (std::size_t i = 0; i < sparkle.size(); ++i)
    s.Add(open + 0.05f * static_cast<float>(i), Chime(Note(sparkle[i]), 0.35f + 0.1f * sparkle.size(), 0.35f));
  s.Echo(0.1f + 0.01f * sparkle.size(), 0.25f, 0.2f);
  return s.Finish(kPeak);
}

// ---- battles ----

Samples BasicAttack(float thump, float noiseLow, unsigned seed) {
  Synthesizer s(0.3f);
  s.Add(0.0f, Noise{.length = 0.03f, .gain = 0.8f, .envelope = {.attack = 0.001f, .decay = 0.06f, .release = 0.05f},
                    .lowFrom = noiseLow, .lowTo = 600.0f, .highPass = 200.0f, .seed = seed});
  s.Add(0.0f, Tone{.frequency = thump, .endFrequency = 60.0f, .length = 0.06f, .gain = 0.9f,
                   .envelope = {.attack = 0.001f, .decay = 0.12f, .release = 0.06f}});
  return s.Finish(kPeak);
}

Samples DinoAttack() {
  Synthesizer s(1.0f);
  // The growl is two saw waves about a fifth apart, both sinking. Their vibrato runs at 18 and 15
  // Hz, so the two never lock together and the voice stays rough; the low cutoffs keep it dark.
  s.Add(0.0f, Tone{.wave = Waveform::Saw, .frequency = 110.0f, .endFrequency = 80.0f, .length = 0.55f, .gain = 0.7f,
                   .envelope = {.attack = 0.06f, .decay = 0.5f, .sustain = 0.6f, .release = 0.2f},
                   .vibratoHz = 18.0f, .vibratoCents = 40.0f, .cutoff = 700.0f});
  s.Add(0.0f, Tone{.wave = Waveform::Saw, .frequency = 165.0f, .endFrequency = 120.0f, .length = 0.5f, .gain = 0.3f,
                   .envelope = {.attack = 0.08f, .decay = 0.5f, .sustain = 0.5f, .release = 0.2f},
                   .vibratoHz = 15.0f, .vibratoCents = 30.0f, .cutoff = 900.0f});
  s.Add(0.0f, Noise{.length = 0.5f, .gain = 0.35f, .envelope = {.attack = 0.08f, .decay = 0.4f, .sustain = 0.5f, .release = 0.2f},
                    .lowFrom = 1200.0f, .lowTo = 500.0f, .highPass = 150.0f, .seed = 23});
  return s.Finish(kPeak);
}

Samples DragonAttack() {
  Synthesizer s(1.1f);
  s.Add(0.0f, Thump(120.0f, 50.0f, 0.5f));
  // The roar starts 0.02 s after the thump, so the blow is heard first. It lies higher than the
  // dinosaur's growl and has a higher cutoff, which makes it brighter.
  s.Add(0.02f, Tone{.wave = Waveform::Saw, .frequency = 330.0f, .endFrequency = 220.0f, .length = 0.6f, .gain = 0.5f,
                    .envelope = {.attack = 0.05f, .decay = 0.6f, .sustain = 0.6f, .release = 0.2f},
                    .vibratoHz = 12.0f, .vibratoCents = 35.0f, .cutoff = 1800.0f});
  s.Add(0.02f, Tone{.wave = Waveform::Square, .frequency = 220.0f, .endFrequency = 150.0f, .length = 0.6f, .gain = 0.3f,
                    .envelope = {.attack = 0.06f, .decay = 0.6f, .sustain = 0.5f, .release = 0.2f}, .cutoff = 900.0f});
  s.Add(0.0f, Whoosh(0.6f, 0.35f, 2500.0f, 800.0f, 400.0f, 29));
  return s.Finish(kPeak);
}

Samples GrassAttack() {
  Synthesizer s(1.0f);
  Scatter scatter(31);
  s.Add(0.0f, Whoosh(0.35f, 0.25f, 1500.0f, 4000.0f, 800.0f, 33));
  // Seven rustles of leaves at random times in the first 0.4 s, each with a seed drawn from the
  // same generator.
  for (int i = 0; i < 7; ++i)
    s.Add(scatter.Range(0.0f, 0.4f), Noise{.length = 0.03f, .gain = 0.35f,
                                           .envelope = {.attack = 0.002f, .decay = 0.04f, .release = 0.02f},
                                           .lowFrom = 8000.0f, .lowTo = 8000.0f, .highPass = 2500.0f, .seed = scatter.Seed()});
  const float notes[] = {64, 69, 74};
  for (int i = 0; i < 3; ++i)
    s.Add(0.08f * i, Tone{.wave = Waveform::Pluck, .frequency = Note(notes[i]), .length = 0.3f, .gain = 0.5f,
                          .envelope = {.attack = 0.002f, .decay = 0.0f, .sustain = 1.0f, .release = 0.2f},
                          .cutoff = 3000.0f, .seed = static_cast<std::uint32_t>(41 + i)});
  return s.Finish(kPeak);
}

Samples WaterAttack() {
  Synthesizer s(1.0f);
  Scatter scatter(51);
  s.Add(0.0f, Noise{.length = 0.25f, .gain = 0.6f, .envelope = {.attack = 0.005f, .decay = 0.3f, .sustain = 0.2f, .release = 0.2f},
                    .lowFrom = 5000.0f, .lowTo = 700.0f, .highPass = 300.0f, .seed = 53});
  for (int i = 0; i < 9; ++i) {
    // Kept in a variable because both ends of the glide need it. Each drop rises to 1.8 times its
    // start, for example from 500 to 900 Hz, which gives the bubbling sound.
    const float f = scatter.Range(500.0f, 1200.0f);
    s.Add(scatter.Range(0.05f, 0.6f), Tone{.frequency = f, .endFrequency = f * 1.8f, .length = 0.04f, .gain = 0.3f,
                                           .envelope = {.attack = 0.003f, .decay = 0.05f, .release = 0.03f}});
  }
  return s.Finish(kPeak);
}

Samples FireAttack() {
  Synthesizer s(1.1f);
  Scatter scatter(61);
  // The flame's noise opens from 500 to 3000 while it swells; the whoosh at 0.3 s goes the other
  // way and carries it off.
  s.Add(0.0f, Noise{.length = 0.6f, .gain = 0.7f, .envelope = {.attack = 0.08f, .decay = 0.5f, .sustain = 0.6f, .release = 0.25f},
                    .lowFrom = 500.0f, .lowTo = 3000.0f, .highPass = 120.0f, .seed = 63});
  s.Add(0.3f, Whoosh(0.4f, 0.4f, 2500.0f, 400.0f, 150.0f, 65));
  s.Add(0.0f, Tone{.frequency = 70.0f, .length = 0.5f, .gain = 0.3f,
                   .envelope = {.attack = 0.05f, .decay = 0.5f, .sustain = 0.5f, .release = 0.2f}});
  // Twelve crackles, each with its own seed, so that they don't repeat one identical click.
  for (int i = 0; i < 12; ++i) s.Add(scatter.Range(0.1f, 0.8f), Tick(3000.0f, 0.4f, scatter.Seed()));
  return s.Finish(kPeak);
}

Samples WindAttack() {
  Synthesizer s(1.2f);
  // The attack takes 0.25 s, so the gust builds up instead of striking.
  s.Add(0.0f, Noise{.length = 0.7f, .gain = 0.7f, .envelope = {.attack = 0.25f, .decay = 0.5f, .sustain = 0.6f, .release = 0.3f},
                    .lowFrom = 600.0f, .lowTo = 2500.0f, .highPass = 400.0f, .seed = 71});
  s.Add(0.05f, Tone{.frequency = 900.0f, .endFrequency = 1400.0f, .length = 0.6f, .gain = 0.12f,
                    .envelope = {.attack = 0.2f, .decay = 0.4f, .sustain = 0.6f, .release = 0.3f},
                    .vibratoHz = 4.0f, .vibratoCents = 30.0f});
  // A second, fainter whistle about five semitones above the first. It starts 0.1 s later and
  // wavers at a different rate, so the two drift against each other.
  s.Add(0.15f, Tone{.frequency = 1200.0f, .endFrequency = 1800.0f, .length = 0.5f, .gain = 0.06f,
                    .envelope = {.attack = 0.2f, .decay = 0.4f, .sustain = 0.6f, .release = 0.3f},
                    .vibratoHz = 5.0f, .vibratoCents = 25.0f});
  return s.Finish(kPeak);
}

Samples Heal() {
  Synthesizer s(2.0f);
  const float notes[] = {72, 76, 79, 83, 86};
  // Notes start 0.1 s apart and last 0.4 s, so up to four sound together. The attack of 0.03 s
  // takes the edge off each one.
  for (int i = 0; i < 5; ++i)
    s.Add(0.1f * i, Tone{.frequency = Note(notes[i]), .length = 0.4f, .gain = 0.35f,
                         .envelope = {.attack = 0.03f, .decay = 0.5f, .sustain = 0.3f, .release = 0.3f},
                         .vibratoHz = 6.0f, .vibratoCents = 10.0f});
  s.Add(0.0f, Noise{.length = 0.8f, .gain = 0.05f, .envelope = {.attack = 0.3f, .decay = 0.8f, .sustain = 0.5f, .release = 0.3f},
                    .lowFrom = 12000.0f, .lowTo = 12000.0f, .highPass = 5000.0f, .seed = 81});
  s.Echo(0.16f, 0.35f, 0.3f);
  return s.Finish(kPeak);
}

Samples Victory() {
  Synthesizer s(2.6f);
  const float pickup[] = {67, 67, 67};
  // Three short repeated notes lead in at 0, 0.12 and 0.24 s. The next place in that rhythm is
  // 0.36 s, where the long note, chord, bells and drum all enter; a change of tempo has to move
  // them together.
  for (int i = 0; i < 3; ++i)
    s.Add(0.12f * i, Tone{.wave = Waveform::Square, .frequency = Note(pickup[i]), .length = 0.07f, .gain = 0.35f,
                          .envelope = {.attack = 0.01f, .decay = 0.2f, .sustain = 0.6f, .release = 0.04f},
                          .cutoff = 3000.0f});
  s.Add(0.36f, Tone{.wave = Waveform::Square, .frequency = Note(72), .length = 0.9f, .gain = 0.35f,
                    .envelope = {.attack = 0.01f, .decay = 0.6f, .sustain = 0.6f, .release = 0.4f},
                    .vibratoHz = 5.0f, .vibratoCents = 10.0f, .cutoff = 3000.0f});
  for (float n : {60.0f, 64.0f, 67.0f, 72.0f})
    s.Add(0.36f, Tone{.wave = Waveform::Saw, .frequency = Note(n), .length = 1.2f, .gain = 0.18f,
                      .envelope = {.attack = 0.03f, .decay = 1.0f, .sustain = 0.5f, .release = 0.5f}, .cutoff = 1800.0f});
  for (float n : {84.0f, 88.0f, 91.0f}) s.Add(0.36f, Chime(Note(n), 0.8f, 0.2f));
  s.Add(0.36f, Tone{.frequency = 110.0f, .endFrequency = 90.0f, .length = 0.3f, .gain = 0.5f,
                    .envelope = {.attack = 0.002f, .decay = 0.4f, .release = 0.2f}});
  s.Echo(0.2f, 0.25f, 0.2f);
  return s.Finish(kPeak);
}

Samples Defeat() {
  Synthesizer s(2.4f);
  const float steps[] = {67, 66, 65};
  // Plays one brass note as a saw wave with a triangle an octave-free double beneath it, both
  // gliding from `note` to `endNote`. Equal values hold the pitch. Notes longer than 0.5 s get the
  // wide vibrato of 25 cents, which here means just the last one.
  auto horn = [&](float at, float note, float length, float endNote) {
    const Envelope envelope{.attack = 0.03f, .decay = 0.3f, .sustain = 0.7f, .release = 0.12f};
    s.Add(at, Tone{.wave = Waveform::Saw, .frequency = Note(note), .endFrequency = Note(endNote), .length = length,
                   .gain = 0.5f, .envelope = envelope, .vibratoHz = 5.0f, .vibratoCents = length > 0.5f ? 25.0f : 6.0f,
                   .cutoff = 900.0f});
    s.Add(at, Tone{.wave = Waveform::Triangle, .frequency = Note(note), .endFrequency = Note(endNote), .length = length,
                   .gain = 0.3f, .envelope = envelope});
  };
  // Three falling notes start 0.36 s apart and hold their pitch. The fourth follows at 3 * 0.36 =
  // 1.08 s, lasts three times as long and sags by half a semitone.
  for (int i = 0; i < 3; ++i) horn(0.36f * i, steps[i], 0.3f, steps[i]);
  horn(1.08f, 64, 0.9f, 63.5f);
  return s.Finish(0.6f);
}

// ---- target practice ----

Samples Fireball() {
  Synthesizer s(0.5f);
  s.Add(0.0f, Noise{.length = 0.25f, .gain = 0.6f, .envelope = {.attack = 0.02f, .decay = 0.25f, .sustain = 0.3f, .release = 0.1f},
                    .lowFrom = 800.0f, .lowTo = 4000.0f, .highPass = 300.0f, .seed = 91});
  // The tone rises from 220 to 520 Hz while the noise opens up, so the shot seems to fly off.
  s.Add(0.0f, Tone{.frequency = 220.0f, .endFrequency = 520.0f, .length = 0.2f, .gain = 0.35f,
                   .envelope = {.attack = 0.005f, .decay = 0.25f, .sustain = 0.2f, .release = 0.08f}});
  return s.Finish(kPeak);
}

Samples FireballHit() {
  Synthesizer s(0.9f);
  Scatter scatter(95);
  s.Add(0.0f, Noise{.length = 0.35f, .gain = 0.8f, .envelope = {.attack = 0.002f, .decay = 0.4f, .sustain = 0.1f, .release = 0.25f},
                    .lowFrom = 2500.0f, .lowTo = 200.0f, .highPass = 40.0f, .seed = 97});
  // The impact reverses the launch: tone and noise both fall, and a few ticks scatter behind them
  // like embers.
  s.Add(0.0f, Tone{.frequency = 110.0f, .endFrequency = 40.0f, .length = 0.25f, .gain = 0.8f,
                   .envelope = {.attack = 0.002f, .decay = 0.3f, .release = 0.15f}});
  for (int i = 0; i < 5; ++i) s.Add(scatter.Range(0.05f, 0.4f), Tick(2500.0f, 0.25f, scatter.Seed()));
  return s.Finish(kPeak);
}

// One point on the end screen's counter: a short, bright wooden tick.
Samples TallyTick() {
  Synthesizer s(0.12f);
  s.Add(0.0f, Tone{.wave = Waveform::Triangle, .frequency = 1320.0f, .length = 0.012f, .gain = 0.5f,
                   .envelope = {.attack = 0.001f, .decay = 0.03f, .release = 0.02f}});
  s.Add(0.0f, Tick(3000.0f, 0.3f, 137));
  // Comes to 0.4, below the other interface sounds.
  return s.Finish(kUiPeak * 0.8f);
}

// A fireball that lands in the dirt: a soft thud and a hiss that dies down.
Samples Fizzle() {
  Synthesizer s(0.7f);
  s.Add(0.0f, Thump(140.0f, 60.0f, 0.5f));
  s.Add(0.01f, Noise{.length = 0.5f, .gain = 0.45f,
                     .envelope = {.attack = 0.01f, .decay = 0.5f, .sustain = 0.15f, .release = 0.15f},
                     .lowFrom = 7000.0f, .lowTo = 1800.0f, .highPass = 1500.0f, .seed = 131});
  // Comes to 0.56, so a miss is quieter than FireballHit().
  return s.Finish(kPeak * 0.8f);
}

Samples TargetHit(float knock, float ding) {
  Synthesizer s(0.5f);
  s.Add(0.0f, Tone{.wave = Waveform::Triangle, .frequency = knock, .length = 0.02f, .gain = 0.8f,
                   .envelope = {.attack = 0.001f, .decay = 0.05f, .release = 0.03f}});
  // An overtone at 2.7 times the knock, 1404 Hz over 520. Not being a whole multiple, it sounds
  // like struck wood and not like a note.
  s.Add(0.0f, Tone{.frequency = knock * 2.7f, .length = 0.015f, .gain = 0.3f,
                   .envelope = {.attack = 0.001f, .decay = 0.03f, .release = 0.02f}});
  s.Add(0.0f, Tick(1500.0f, 0.4f, 101));
  s.Add(0.03f, Chime(ding, 0.2f, 0.3f));
  return s.Finish(kPeak);
}

Samples PointsTicking() {
  Synthesizer s(2.2f);
  constexpr int kTicks = 28;
  for (int i = 0; i < kTicks; ++i) {
    // The same even climb as in CoinTickUp(): 900 Hz at first, about 1162 halfway and about 1473
    // on the last tick, which starts at 1.89 s.
    const float f = 900.0f * std::pow(1500.0f / 900.0f, static_cast<float>(i) / kTicks);
    s.Add(0.07f * i, Tone{.wave = Waveform::Triangle, .frequency = f, .length = 0.015f, .gain = 0.6f,
                          .envelope = {.attack = 0.001f, .decay = 0.04f, .release = 0.02f}});
    s.Add(0.07f * i, Tone{.frequency = f * 2.7f, .length = 0.01f, .gain = 0.15f,
                          .envelope = {.attack = 0.001f, .decay = 0.02f, .release = 0.01f}});
  }
  return s.Finish(kUiPeak);
}

// One effect and its takes. The functions are held and not yet run, which lets the clips render
// later.
struct Recipe {
  std::string id;
  std::vector<std::function<Samples()>> variants;
};

// Recipes with parameters are wrapped in lambdas that fix the arguments, so every variant has the
// same form, a call without arguments that returns samples. A new effect needs its function and an
// entry here.
std::vector<Recipe> Recipes() {
  return {
      {"AchievementComplete", {AchievementComplete}},
      {"BasicAttack", {[] { return BasicAttack(150, 3000, 1); }, [] { return BasicAttack(170, 3500, 2); },
                       [] { return BasicAttack(190, 4000, 3); }}},
      {"CashBonus", {CashBonus}},
      {"Click", {Click}},
      {"CoinTickUp", {CoinTickUp}},
      {"Coins", {[] { return Coins(2200, 0.05f, 1); }, [] { return Coins(2500, 0.07f, 2); },
                 [] { return Coins(2800, 0.06f, 3); }}},
      {"CoinsHeavy", {CoinsHeavy}},
      {"CollectTrinket", {CollectTrinket}},
      {"Defeat", {Defeat}},
      {"DinoAttack", {DinoAttack}},
      {"DragonAttack", {DragonAttack}},
      {"Fireball", {Fireball}},
      {"FireballHit", {FireballHit}},
      {"Fizzle", {Fizzle}},
      {"Heal", {Heal}},
      {"LevelUpTrinket", {LevelUpTrinket}},
      {"MergeDino", {MergeDino}},
      {"MergeDragon", {MergeDragon}},
      {"MessageShow", {MessageShow}},
      {"PointsTicking", {PointsTicking}},
      {"RewardCollect", {RewardCollect}},
      {"Spawn", {[] { return Spawn(320, 760, 1568); }, [] { return Spawn(360, 850, 1760); }}},
      {"Swap", {[] { return Swap(600, 3500, 660, 1); }, [] { return Swap(700, 3000, 587, 2); }}},
      {"TallyTick", {TallyTick}},
      {"TargetHit", {[] { return TargetHit(520, 1568); }, [] { return TargetHit(600, 1760); }}},
      {"UnlockChime", {UnlockChime}},
      {"Victory", {Victory}},
      {"GrassAttack", {GrassAttack}},
      {"WaterAttack", {WaterAttack}},
      {"FireAttack", {FireAttack}},
      {"WindAttack", {WindAttack}},
      {"OpenChestSmall", {[] { return OpenChest(180, 0.18f, {88, 95}, 0.0f, false); }}},
      {"OpenChestMedium", {[] { return OpenChest(150, 0.25f, {84, 88, 91, 96}, 0.6f, false); }}},
      {"OpenChestLarge", {[] { return OpenChest(110, 0.35f, {84, 88, 91, 96, 100}, 0.9f, true); }}},
  };
}

}  // namespace

const std::vector<SoundEffect>& GameSounds::Effects() {
  // Built on the first call and then kept, so callers may hold the reference and later calls share
  // the same clips.
  static const std::vector<SoundEffect> effects = [] {
    std::vector<SoundEffect> out;
    for (auto& recipe : Recipes()) {
      SoundEffect effect{recipe.id, {}};
      for (std::size_t i = 0; i < recipe.variants.size(); ++i) {
        // A single take is named after its effect, as in "Click"; several are numbered from 1, as
        // in "Coins_1" to "Coins_3".
        std::string name = recipe.variants.size() == 1 ? recipe.id : recipe.id + "_" + std::to_string(i + 1);
        // The clip gets the function, not samples. The rate given here has to match the one the
        // recipes' synthesisers run at, or the sounds would be off in pitch and length.
        effect.Clips.push_back(
            engine::AudioClip::CreateDeferred(std::move(name), 1, Synthesizer::kFrequency, recipe.variants[i]));
      }
      out.push_back(std::move(effect));
    }
    return out;
  }();
  return effects;
}

// Names come in the order of Recipes(). The first call may build the list of effects, but it
// renders no sound.
std::vector<std::string> GameSounds::EffectIds() {
  std::vector<std::string> ids;
  for (const auto& effect : Effects()) ids.push_back(effect.Name);
  return ids;
}

}  // namespace brimvale
