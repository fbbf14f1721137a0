/*
 * Composes four background loops in code and hands them out as audio clips. Each loop function
 * builds a Score, places chords, bass, drums and a tune on it in beats, applies its effects and
 * returns the samples from Finish(). Make() ties such a function to a deferred clip, so composing
 * waits until the clip needs its samples. Track() keeps one clip per track for the whole process,
 * and ForScene() chooses among them by scene.
 */
#include "core/audio/game_music.h"

#include <array>
#include <vector>

#include "core/shared_types.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/synthesizer.h"

namespace brimvale {

namespace {

using namespace engine;  // the synthesiser's vocabulary: Tone, Noise, Waveform
using Samples = std::vector<float>;

constexpr float kMusicPeak = 0.45f;
constexpr float kMusicLoudness = 0.09f;  // RMS
// Soft, mellow loops need no more; half the rate halves the time to make them.
constexpr int kMusicFrequency = 22050;
// Eight bars of four beats make 32 beats, the length of every loop here. Each chord table has one
// entry per bar, and the steps of each tune, rests included, add up to 32, so tune and chords come
// round together.
constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;

struct Step {
  float note;  // MIDI; below 0 is a rest
  float beats;
};
using Phrase = std::vector<Step>;
using Chord = std::array<float, 3>;

// A loop measured in beats; everything placed past the end sounds again at its start.
class Score {
 public:
  // The buffer length is worked out in seconds: at 92 bpm a beat is 60 / 92 = 0.652 s, so 32 beats
  // take about 20.9 s.
  explicit Score(float bpm) : beat_(60.0f / bpm), synth_(kBars * kBeatsPerBar * beat_, true, kMusicFrequency) {}

  float beat() const { return beat_; }
  float At(float beats) const { return beats * beat_; }
  Synthesizer& synth() { return synth_; }

  // The tone comes by value as a template: pitch and length are filled in on the copy, so one pad
  // or bass definition serves many notes and any frequency set in it is overwritten. Lengths given
  // here are in beats, while a Tone's own length is in seconds.
  void Note(float beats, float midi, float lengthBeats, Tone tone) {
    tone.frequency = Synthesizer::MidiToFrequency(midi);
    tone.length = lengthBeats * beat_;
    synth_.Add(At(beats), tone);
  }
  // Walks the phrase with a running position in beats. `legato` shortens only the sounding part of
  // a step, not the distance to the next: with 0.85, a 2-beat step sounds for 1.7 beats and the
  // next note still starts 2 beats later.
  void Melody(const Phrase& phrase, const Tone& tone, float legato = 0.9f) {
    float beats = 0.0f;
    for (const Step& step : phrase) {
      // A rest makes no sound but still moves the position on below, which keeps the following
      // notes in time.
      if (step.note >= 0.0f) Note(beats, step.note, step.beats * legato, tone);
      beats += step.beats;
    }
  }
  void Kick(float beats, float gain) {
    synth_.Add(At(beats), Tone{.frequency = 150.0f, .endFrequency = 45.0f, .length = 0.1f, .gain = gain,
                               .envelope = {.attack = 0.001f, .decay = 0.2f, .release = 0.08f}});
  }
  // Two layers: a burst of noise for the rattle and, at half its gain, a short 190 Hz triangle
  // tone for the drum's body. The seed picks the noise, so callers vary it from hit to hit.
  void Snare(float beats, float gain, unsigned seed) {
    synth_.Add(At(beats), Noise{.length = 0.06f, .gain = gain,
                                .envelope = {.attack = 0.001f, .decay = 0.12f, .release = 0.06f},
                                .lowFrom = 6000.0f, .lowTo = 3000.0f, .highPass = 800.0f, .seed = seed});
    synth_.Add(At(beats), Tone{.wave = Waveform::Triangle, .frequency = 190.0f, .length = 0.04f, .gain = gain * 0.5f,
                               .envelope = {.attack = 0.001f, .decay = 0.06f, .release = 0.03f}});
  }
  // The decay follows the length, so the same noise serves as a tight hat at the default 0.015 and
  // as a looser shaker or clap when a caller passes more.
  void Hat(float beats, float gain, unsigned seed, float length = 0.015f) {
    synth_.Add(At(beats), Noise{.length = length, .gain = gain,
                                .envelope = {.attack = 0.001f, .decay = length * 2.0f, .release = 0.02f},
                                .lowFrom = 10000.0f, .lowTo = 10000.0f, .highPass = 6000.0f, .seed = seed});
  }

  // The last call on a score: echo or filtering applied afterwards would not be in the returned
  // samples. All four loops pass the same loudness and peak, so a part's gain matters as balance
  // within its own loop.
  Samples Finish() { return synth_.FinishAtLoudness(kMusicLoudness, kMusicPeak); }

 private:
  // Must stay declared before synth_: members are initialised in this order, and synth_ takes its
  // length from beat_.
  float beat_;
  Synthesizer synth_;
};

// Works on its own copy, so the chord table keeps its notes. `by` is in semitones; 12 is an
// octave.
Chord Transposed(Chord chord, float by) {
  for (float& n : chord) n += by;
  return chord;
}

// Pastoral: plucked arpeggios over a soft pad, a flute-like tune, the odd bird.
Samples FieldLoop() {
  Score score(92.0f);
  const std::array<Chord, kBars> chords{{{53, 57, 60}, {50, 53, 57}, {46, 50, 53}, {48, 52, 55},
                                         {53, 57, 60}, {50, 53, 57}, {43, 46, 50}, {48, 52, 55}}};
  const Tone pad{.frequency = 0, .gain = 0.06f, .envelope = {.attack = 0.4f, .decay = 1.5f, .sustain = 0.6f, .release = 0.6f},
                 .vibratoHz = 4.0f, .vibratoCents = 4.0f};
  const Tone pluck{.wave = Waveform::Pluck, .gain = 0.2f,
                   .envelope = {.attack = 0.002f, .decay = 0.0f, .sustain = 1.0f, .release = 0.3f}, .cutoff = 3500.0f};
  const Tone bass{.frequency = 0, .gain = 0.28f, .envelope = {.attack = 0.01f, .decay = 0.8f, .sustain = 0.5f, .release = 0.2f}};
  const std::array<float, 8> arpeggio{0, 7, 12, 16, 12, 7, 12, 4};  // from the chord's root
  for (int bar = 0; bar < kBars; ++bar) {
    const float start = static_cast<float>(bar * kBeatsPerBar);
    const Chord& chord = chords[bar];
    // The chord is held for the whole bar an octave above the table: {53, 57, 60} sounds as 65,
    // 69, 72.
    for (float n : chord) score.Note(start, n + 12.0f, 4.0f, pad);
    const float root = chord[0] + 12.0f;
    // Eight plucks half a beat apart fill the bar. Each is a full beat long, so it rings on under
    // the next one.
    for (int i = 0; i < 8; ++i) {
      Tone t = pluck;
      // Runs from 1 to 64 over the loop, so no two plucks share a seed.
      t.seed = static_cast<std::uint32_t>(bar * 8 + i + 1);
      score.Note(start + 0.5f * i, root + arpeggio[i], 1.0f, t);
    }
    // The bass plays the root an octave down on the first beat and the fifth, 7 semitones higher,
    // on the third: 41 and 48 in the first bar. At 1.6 beats each note ends before the next
    // begins.
    score.Note(start, chord[0] - 12.0f, 1.6f, bass);
    score.Note(start + 2.0f, chord[0] - 12.0f + 7.0f, 1.6f, bass);
    for (int i = 0; i < 4; ++i) score.Hat(start + i + 0.5f, 0.025f, static_cast<unsigned>(bar * 4 + i + 100), 0.04f);
  }
  const Phrase tune{{69, 1.5f}, {72, 0.5f}, {77, 1}, {76, 1},   {74, 2},    {72, 1},    {69, 1},
                    {70, 1.5f}, {74, 0.5f}, {77, 1}, {74, 1},   {72, 3},    {-1, 1},    {69, 1},
                    {72, 1},    {77, 1.5f}, {79, 0.5f}, {81, 2}, {79, 1},   {77, 1},    {74, 1.5f},
                    {76, 0.5f}, {77, 1},    {74, 1},    {76, 2}, {72, 2}};
  score.Melody(tune, Tone{.gain = 0.16f, .envelope = {.attack = 0.05f, .decay = 0.6f, .sustain = 0.7f, .release = 0.15f},
                          .vibratoHz = 5.0f, .vibratoCents = 12.0f});
  // The same tune again on a triangle wave at a quarter of the gain and without vibrato. It adds
  // colour to the first voice rather than a second part, so both must use the same phrase.
  score.Melody(tune, Tone{.wave = Waveform::Triangle, .gain = 0.04f,
                          .envelope = {.attack = 0.05f, .decay = 0.6f, .sustain = 0.7f, .release = 0.15f}});
  // Two chirps 0.09 s apart at beats 10.5 and 26.75. They go straight to the synthesiser because
  // the gap and the length are in seconds and the pitch glides from 2800 to 3500 Hz, which Note()
  // has no argument for.
  for (float bird : {10.5f, 26.75f})
    for (int chirp = 0; chirp < 2; ++chirp)
      score.synth().Add(score.At(bird) + 0.09f * chirp,
                        Tone{.frequency = 2800.0f, .endFrequency = 3500.0f, .length = 0.05f, .gain = 0.03f,
                             .envelope = {.attack = 0.01f, .decay = 0.06f, .release = 0.03f}});
  // Given in beats so that the repeats stay in time with the tempo: 0.75 of a beat is about 0.49 s
  // here. It comes after the last part has been added.
  score.synth().Echo(score.beat() * 0.75f, 0.3f, 0.2f);
  score.synth().LowPass(7000.0f);
  return score.Finish();
}

// Driving: pulsing bass, four-on-the-floor drums, a brassy tune over a minor progression.
Samples BattleLoop() {
  Score score(140.0f);
  const std::array<Chord, kBars> chords{{{45, 48, 52}, {41, 45, 48}, {48, 52, 55}, {43, 47, 50},
                                         {45, 48, 52}, {41, 45, 48}, {43, 47, 50}, {40, 44, 47}}};
  const Tone bass{.wave = Waveform::Saw, .gain = 0.22f,
                  .envelope = {.attack = 0.005f, .decay = 0.15f, .sustain = 0.5f, .release = 0.04f}, .cutoff = 600.0f};
  const Tone arp{.wave = Waveform::Square, .gain = 0.05f,
                 .envelope = {.attack = 0.003f, .decay = 0.1f, .sustain = 0.3f, .release = 0.03f}, .cutoff = 1800.0f};
  const Tone pad{.wave = Waveform::Saw, .gain = 0.035f,
                 .envelope = {.attack = 0.1f, .decay = 1.0f, .sustain = 0.7f, .release = 0.2f}, .cutoff = 1200.0f};
  const std::array<float, 4> arpSteps{0, 3, 7, 12};
  for (int bar = 0; bar < kBars; ++bar) {
    const float start = static_cast<float>(bar * kBeatsPerBar);
    const Chord& chord = chords[bar];
    for (float n : Transposed(chord, 12.0f)) score.Note(start, n, 4.0f, pad);
    // Eight bass notes to the bar, each fourth one an octave higher: 33, 33, 33, 45 and again in
    // the first bar. The length of 0.45 in a step of 0.5 leaves a small gap that makes the line
    // pulse.
    for (int i = 0; i < 8; ++i)
      score.Note(start + 0.5f * i, chord[0] - 12.0f + (i % 4 == 3 ? 12.0f : 0.0f), 0.45f, bass);
    for (int i = 0; i < 16; ++i) {
      const float third = chord[1] - chord[0];
      // The second of every four steps takes its interval from the chord itself: 3 semitones for
      // {45, 48, 52} but 4 for {41, 45, 48}. The arpeggio so follows minor and major chords; the
      // first bar runs 69, 72, 76, 81.
      const float step = i % 4 == 1 ? third : arpSteps[i % 4];
      score.Note(start + 0.25f * i, chord[0] + 24.0f + step, 0.2f, arp);
    }
    for (int beat = 0; beat < 4; ++beat) {
      score.Kick(start + beat, 0.28f);
      // The kick sounds on all four beats and the snare joins it on the second and fourth.
      if (beat % 2 == 1) score.Snare(start + beat, 0.22f, static_cast<unsigned>(bar * 4 + beat + 1));
    }
    // The hats between the beats are the louder ones, which pushes the rhythm forward.
    for (int i = 0; i < 8; ++i) score.Hat(start + 0.5f * i, i % 2 ? 0.07f : 0.04f, static_cast<unsigned>(bar * 8 + i + 200));
  }
  const Phrase tune{{69, 1}, {72, 0.5f}, {76, 1.5f}, {74, 0.5f}, {72, 0.5f}, {77, 1.5f}, {76, 0.5f}, {72, 2},
                    {76, 1}, {79, 1},    {76, 1},    {72, 1},    {74, 3},    {71, 1},    {69, 1},    {72, 0.5f},
                    {76, 1.5f}, {81, 1}, {79, 0.5f}, {77, 0.5f}, {76, 1},    {72, 2},    {74, 1},    {76, 1},
                    {77, 1}, {74, 1},    {76, 2},    {68, 1},    {71, 1}};
  score.Melody(tune, Tone{.wave = Waveform::Saw, .gain = 0.13f,
                          .envelope = {.attack = 0.02f, .decay = 0.3f, .sustain = 0.6f, .release = 0.08f},
                          .vibratoHz = 5.5f, .vibratoCents = 10.0f, .cutoff = 2400.0f},
               0.85f);
  score.synth().Echo(score.beat() * 0.5f, 0.2f, 0.12f);
  return score.Finish();
}

// Treasure: bouncy marimba, glockenspiel tune, claps and shaker.
Samples GoldRushLoop() {
  Score score(128.0f);
  const std::array<Chord, kBars> chords{{{50, 54, 57}, {43, 47, 50}, {45, 49, 52}, {50, 54, 57},
                                         {47, 50, 54}, {43, 47, 50}, {45, 49, 52}, {50, 54, 57}}};
  const Tone marimba{.gain = 0.16f, .envelope = {.attack = 0.002f, .decay = 0.35f, .release = 0.1f}};
  const Tone marimbaTop{.gain = 0.03f, .envelope = {.attack = 0.001f, .decay = 0.08f, .release = 0.05f}};
  const Tone bass{.wave = Waveform::Triangle, .gain = 0.3f,
                  .envelope = {.attack = 0.004f, .decay = 0.3f, .sustain = 0.3f, .release = 0.06f}};
  // Beats within the bar where the marimba plays, and which chord tone.
  const std::array<std::pair<float, int>, 7> bounce{{{0, 0}, {0.5f, 1}, {1.5f, 2}, {2, 1}, {2.5f, 0}, {3, 2}, {3.5f, 1}}};
  for (int bar = 0; bar < kBars; ++bar) {
    const float start = static_cast<float>(bar * kBeatsPerBar);
    // A raised copy for the marimba; the bass below reads the untransposed table, so the two stay
    // octaves apart.
    const Chord chord = Transposed(chords[bar], 12.0f);
    for (auto [at, tone] : bounce) {
      // Each stroke is a soft body plus a very short, quiet partial about two octaves above it,
      // which gives the knock of the mallet.
      score.Note(start + at, chord[tone], 0.3f, marimba);
      score.Note(start + at, chord[tone] + 24.0f + 0.3f, 0.05f, marimbaTop);  // slightly off the octave, like a bar
    }
    score.Note(start, chords[bar][0] - 12.0f, 0.9f, bass);
    score.Note(start + 1.5f, chords[bar][2] - 12.0f, 0.4f, bass);
    score.Note(start + 2.0f, chords[bar][0] - 12.0f, 0.9f, bass);
    score.Kick(start, 0.22f);
    score.Kick(start + 2.0f, 0.22f);
    for (float clap : {1.0f, 3.0f})
      for (int k = 0; k < 3; ++k) score.Hat(start + clap + 0.01f * k / score.beat(), 0.12f, static_cast<unsigned>(bar * 10 + k + 300), 0.02f);
    for (int i = 0; i < 16; ++i) score.Hat(start + 0.25f * i, i % 2 ? 0.03f : 0.015f, static_cast<unsigned>(bar * 16 + i + 400), 0.03f);
  }
  const Phrase tune{{78, 0.5f}, {81, 0.5f}, {86, 1}, {81, 1},    {78, 1},    {79, 0.5f}, {83, 0.5f}, {86, 1},
                    {83, 2},    {81, 0.5f}, {85, 0.5f}, {88, 1}, {85, 1},    {81, 1},    {86, 3},    {-1, 1},
                    {83, 1},    {86, 0.5f}, {90, 0.5f}, {88, 1}, {86, 1},    {83, 1},    {79, 1},    {83, 1},
                    {86, 1},    {85, 1},    {88, 1},    {93, 1}, {91, 1},    {90, 2},    {86, 2}};
  Tone glock{.wave = Waveform::Bell, .gain = 0.12f,
             .envelope = {.attack = 0.002f, .decay = 0.6f, .sustain = 0.0f, .release = 0.3f}, .bellRatio = 2.0f,
             .bellIndex = 0.9f};
  // With a legato of 1 each note lasts its whole step. The bell's envelope has no sustain, so it
  // dies away by itself.
  score.Melody(tune, glock, 1.0f);
  score.synth().Echo(score.beat() * 0.75f, 0.25f, 0.18f);
  return score.Finish();
}

// Playful: walking bass, pizzicato off-beats, a reedy staccato tune, brushed drums.
Samples TargetPracticeLoop() {
  Score score(112.0f);
  const std::array<Chord, kBars> chords{{{43, 47, 50}, {41, 45, 48}, {48, 52, 55}, {43, 47, 50},
                                         {43, 47, 50}, {41, 45, 48}, {48, 52, 55}, {50, 54, 57}}};
  const Tone bass{.wave = Waveform::Triangle, .gain = 0.3f,
                  .envelope = {.attack = 0.004f, .decay = 0.25f, .sustain = 0.4f, .release = 0.05f}};
  const Tone pizz{.wave = Waveform::Pluck, .gain = 0.09f,
                  .envelope = {.attack = 0.002f, .decay = 0.0f, .sustain = 1.0f, .release = 0.08f}, .cutoff = 2500.0f};
  // Semitones above the root, one per beat: 31, 35, 38, 40 in the first bar. The chords of this
  // loop are all major, so the 4 always agrees with the chord's own third; a minor chord in the
  // table would clash with it.
  const std::array<float, 4> walk{0, 4, 7, 9};
  for (int bar = 0; bar < kBars; ++bar) {
    const float start = static_cast<float>(bar * kBeatsPerBar);
    const Chord& chord = chords[bar];
    for (int beat = 0; beat < 4; ++beat) {
      score.Note(start + beat, chord[0] - 12.0f + walk[beat], 0.35f, bass);
      for (int n = 0; n < 3; ++n) {
        Tone t = pizz;
        // Each note of each off-beat chord gets its own seed. `n` stays below 4 and `beat * 4`
        // below 16, so the three parts of the sum can't collide.
        t.seed = static_cast<std::uint32_t>(bar * 16 + beat * 4 + n + 1);
        score.Note(start + beat + 0.5f, chord[n] + 12.0f, 0.25f, t);
      }
      if (beat % 2 == 0) score.Kick(start + beat, 0.3f);
      // The brushed noise takes the second and fourth beats, between the kicks on the first and
      // third. Its slower attack sets it apart from Snare().
      if (beat % 2 == 1)
        score.synth().Add(score.At(start + beat),
                          Noise{.length = 0.09f, .gain = 0.12f,
                                .envelope = {.attack = 0.01f, .decay = 0.12f, .release = 0.06f},
                                .lowFrom = 4000.0f, .lowTo = 3000.0f, .highPass = 1500.0f,
                                .seed = static_cast<unsigned>(bar * 4 + beat + 500)});
      // A tiny woodblock three quarters of the way through each beat, just ahead of the next one.
      score.synth().Add(score.At(start + beat + 0.75f),
                        Tone{.wave = Waveform::Triangle, .frequency = 800.0f, .length = 0.01f, .gain = 0.05f,
                             .envelope = {.attack = 0.001f, .decay = 0.03f, .release = 0.02f}});
    }
  }
  const Phrase tune{{74, 0.5f}, {74, 0.5f}, {71, 0.5f}, {74, 0.5f}, {79, 1},    {77, 1},    {76, 0.5f}, {74, 0.5f},
                    {72, 1},    {69, 1},    {72, 1},    {76, 0.5f}, {79, 0.5f}, {76, 0.5f}, {72, 0.5f}, {74, 1},
                    {76, 1},    {74, 2},    {71, 1},    {-1, 1},    {67, 0.5f}, {71, 0.5f}, {74, 0.5f}, {79, 0.5f},
                    {81, 1},    {79, 1},    {77, 1},    {81, 0.5f}, {77, 0.5f}, {72, 2},    {76, 0.5f}, {77, 0.5f},
                    {79, 1},    {76, 1},    {72, 1},    {74, 1},    {78, 1},    {81, 1},    {-1, 1}};
  // The legato of 0.6 passed at the end makes the tune staccato: a half-beat step sounds for 0.3
  // of a beat, about 0.16 s.
  score.Melody(tune, Tone{.wave = Waveform::Square, .gain = 0.11f,
                          .envelope = {.attack = 0.01f, .decay = 0.2f, .sustain = 0.5f, .release = 0.05f},
                          .cutoff = 1600.0f},
               0.6f);
  score.synth().Echo(score.beat() * 0.5f, 0.2f, 0.15f);
  return score.Finish();
}

// The rate given to the clip must be the one Score gives its synthesiser; if they differed, the
// loop would play at the wrong pitch and speed.
std::shared_ptr<engine::AudioClip> Make(const char* name, Samples (*compose)()) {
  return engine::AudioClip::CreateDeferred(name, 1, kMusicFrequency, compose);
}

}  // namespace

std::shared_ptr<engine::AudioClip> GameMusic::Track(MusicTrack track) {
  // Listed in the order of MusicTrack, whose value is used as the index without a range check. A
  // new track needs its entry at the matching place and a larger array.
  static const std::array<std::shared_ptr<engine::AudioClip>, 4> tracks{
      Make("FieldMusic", FieldLoop), Make("BattleMusic", BattleLoop), Make("GoldRushMusic", GoldRushLoop),
      Make("TargetPracticeMusic", TargetPracticeLoop)};
  return tracks[static_cast<std::size_t>(track)];
}

// Scenes without a track of their own, and build indices that match no case, fall through to the
// field's loop.
std::shared_ptr<engine::AudioClip> GameMusic::ForScene(int buildIndex) {
  switch (static_cast<SceneId>(buildIndex)) {
    case SceneId::Battle: return Track(MusicTrack::Battle);
    case SceneId::GoldRush: return Track(MusicTrack::GoldRush);
    case SceneId::TargetPractice: return Track(MusicTrack::TargetPractice);
    default: return Track(MusicTrack::Field);
  }
}

}  // namespace brimvale
