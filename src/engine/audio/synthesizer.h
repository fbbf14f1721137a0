#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Loudness over the life of a note: raised-cosine attack, exponential decay towards the sustain
// level while held, raised-cosine release after it, so no note starts or ends with a click.
struct Envelope {
  float attack = 0.005f;  // seconds
  float decay = 0.2f;     // seconds to fall (almost) to the sustain level
  float sustain = 0.0f;   // 0..1
  float release = 0.05f;  // seconds after the held length
  float Level(float t, float held) const;
};

enum class Waveform {
  Sine,
  Triangle,
  Square,  // band-limited
  Saw,     // band-limited
  Pluck,   // plucked string (Karplus-Strong)
  Bell,    // two-operator FM
};

struct Tone {
  Waveform wave = Waveform::Sine;
  float frequency = 440.0f;
  float endFrequency = 0.0f;  // glides here (exponentially) over the held length; 0: no glide
  float length = 0.2f;        // held seconds; the envelope's release follows
  float gain = 1.0f;
  Envelope envelope;
  float vibratoHz = 0.0f;
  float vibratoCents = 0.0f;
  float cutoff = 0.0f;  // one-pole low-pass in Hz; 0 leaves it open
  float bellRatio = 3.5f;
  float bellIndex = 2.0f;  // FM depth at the start; it fades with the note
  std::uint32_t seed = 1;  // the pluck's excitation
};

struct Noise {
  float length = 0.2f;
  float gain = 1.0f;
  Envelope envelope;
  float lowFrom = 12000.0f;  // low-pass cutoff at the start, Hz
  float lowTo = 12000.0f;    // and at the end (exponential sweep)
  float highPass = 0.0f;     // Hz; 0 leaves it open
  std::uint32_t seed = 1;
};

// A mono buffer that tones and noise are drawn into. In loop mode whatever runs past the end
// continues at the start, so a music loop has no seam.
class Synthesizer {
 public:
  static constexpr int kFrequency = 44100;

  explicit Synthesizer(float seconds, bool loop = false, int frequency = kFrequency);

  void Add(float at, const Tone& tone);
  void Add(float at, const Noise& noise);
  // Repeats every `delay` seconds, the first at `mix`, each next one `feedback` times softer.
  void Echo(float delay, float feedback, float mix);
  void LowPass(float cutoff);

  int frequency() const { return frequency_; }
  const std::vector<float>& samples() const { return samples_; }
  // Scaled so the loudest sample reaches `peak`; a one-shot loses its silent tail.
  std::vector<float> Finish(float peak);
  // Scaled to an RMS level, with the few peaks above `ceiling` bent softly below it: loops
  // with and without drums then sound about as loud.
  std::vector<float> FinishAtLoudness(float rms, float ceiling);

  static float MidiToFrequency(float note);
  static float FastSin(double cycles);

 private:
  // Adds a rendered note from `start` on, continuing at the beginning in loop mode.
  void Mix(long start, const std::vector<float>& note);

  int frequency_;
  bool loop_;
  std::vector<float> samples_;
  std::vector<float> scratch_;
};

}  // namespace engine
