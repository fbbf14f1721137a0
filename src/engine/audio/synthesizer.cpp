/*
 * Renders notes and noise bursts sample by sample and sums them into one buffer, which can then be
 * filtered, echoed and scaled. Each Add draws into scratch_, shaped by its envelope, and Mix lays
 * the result into samples_ at the requested time. Echo and LowPass work on whatever has been added
 * so far, so their order relative to Add matters. Finish or FinishAtLoudness comes last, because
 * it moves the buffer out.
 */
#include "engine/audio/synthesizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// One period of a sine. The extra entry at the end repeats the start of the period, so
// interpolation can read values[i + 1] at the last index without wrapping.
struct SineTable {
  static constexpr int kSize = 4096;
  std::array<float, kSize + 1> values{};
  SineTable() {
    for (int i = 0; i <= kSize; ++i) values[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
  }
};

class Random32 {
 public:
  // A xorshift generator never leaves state zero, so a zero seed is replaced. Equal seeds give
  // equal noise.
  explicit Random32(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  float Next() {  // [-1, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The upper 24 bits divided by 2^23 give a value in [0, 2), which is then shifted down by one.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }

 private:
  std::uint32_t state_;
};

class OnePole {
 public:
  // Sets how far the output moves towards the input per sample: 1000 Hz at 44100 Hz gives about
  // 0.133. A cutoff of zero or less gives 1, so LowPass returns its input unchanged. The state y_
  // is kept, so the cutoff can change while a sound runs.
  void SetCutoff(float cutoff, int frequency) {
    a_ = cutoff <= 0.0f ? 1.0f : 1.0f - std::exp(static_cast<float>(-kTwoPi) * cutoff / static_cast<float>(frequency));
  }
  float LowPass(float x) { return y_ += a_ * (x - y_); }
  float HighPass(float x) { return x - LowPass(x); }

 private:
  float a_ = 1.0f;
  float y_ = 0.0f;
};

// The cast truncates towards zero, so negative input needs the added 1: -0.25 becomes 0.75.
double Frac(double x) {
  const double f = x - static_cast<double>(static_cast<long long>(x));
  return f < 0.0 ? f + 1.0 : f;
}

}  // namespace

// The held part is a function of time alone, and the release scales its value at `held`. A note
// let go during its attack therefore fades from the level it had reached, without a jump. The
// factor 5 leaves exp(-5), under 1 %, of the decay after `decay` seconds: with sustain 0.5 the
// level is then about 0.503.
float Envelope::Level(float t, float held) const {
  if (t < 0.0f) return 0.0f;
  auto holding = [this](float u) {
    const float a = std::max(attack, 0.001f);
    if (u < a) return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * u / a);
    if (decay <= 0.0f) return sustain;
    return sustain + (1.0f - sustain) * std::exp(-(u - a) * 5.0f / decay);
  };
  if (t < held) return holding(t);
  const float r = std::max(release, 0.002f);
  if (t >= held + r) return 0.0f;
  return holding(held) * (0.5f + 0.5f * std::cos(std::numbers::pi_v<float> * (t - held) / r));
}

// The buffer has at least one sample, which Mix relies on when it takes a remainder by the size.
Synthesizer::Synthesizer(float seconds, bool loop, int frequency)
    : frequency_(frequency), loop_(loop),
      samples_(static_cast<std::size_t>(std::max(1.0f, seconds * static_cast<float>(frequency)))) {}

float Synthesizer::MidiToFrequency(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// Envelopes, glides, vibrato and sweeps are control signals: computed once per block and
// interpolated in between, which keeps start-up synthesis cheap.
constexpr long kControlBlock = 32;

namespace {

const SineTable& Table() {
  static const SineTable table;
  return table;
}

inline float TableSin(const float* values, double cycles) {
  const double position = Frac(cycles) * SineTable::kSize;
  // For a tiny negative input Frac can round up to exactly 1, giving position 4096. The clamp then
  // reads the last pair with a fraction of 1 instead of running past the table.
  const int i = std::min(static_cast<int>(position), SineTable::kSize - 1);
  const float f = static_cast<float>(position - i);
  return values[i] + (values[i + 1] - values[i]) * f;
}

// Oscillators run on a 32-bit phase that wraps by itself: the top 12 bits index the table.
constexpr double kPhaseUnit = 4294967296.0;
constexpr float kPhaseToFloat = 1.0f / 4294967296.0f;
static_assert(SineTable::kSize == 4096);

// The low 20 bits are the fraction between two entries. Phase 0x40000000, a quarter cycle, gives
// index 1024 and fraction 0, the peak of the sine.
inline float PhaseSin(const float* values, std::uint32_t phase) {
  const std::uint32_t i = phase >> 20;
  const float f = static_cast<float>(phase & 0xFFFFFu) * (1.0f / 1048576.0f);
  return values[i] + (values[i + 1] - values[i]) * f;
}

// Removes the step of a naive saw or square where its phase wraps.
inline float Blep(float phase, float step) {
  // The correction covers one sample step on either side of the wrap and meets it at -1 after and
  // +1 before. A saw, which subtracts it, thus passes through 0 there instead of jumping from 1 to
  // -1.
  if (phase < step) {
    const float t = phase / step;
    return t + t - t * t - 1.0f;
  }
  if (phase > 1.0f - step) {
    const float t = (phase - 1.0f) / step;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// One note into `out` (count samples, overwritten), the waveform fixed at compile time.
template <Waveform W>
void RenderTone(const Tone& tone, float* out, long count, int frequency) {
  const float* sine = Table().values.data();
  const float sr = static_cast<float>(frequency);
  const bool glides = tone.endFrequency > 0.0f && tone.endFrequency != tone.frequency;
  const float glideRatio = glides ? tone.endFrequency / tone.frequency : 1.0f;
  OnePole pole;
  pole.SetCutoff(tone.cutoff, frequency);
  // A pluck uses the cutoff to soften its excitation below, so its output is not filtered a second
  // time.
  const bool filtered = tone.cutoff > 0.0f && W != Waveform::Pluck;

  std::vector<float> string;
  std::size_t stringIndex = 0;
  if constexpr (W == Waveform::Pluck) {
    // The string's length is its period and sets the pitch: 440 Hz at 44100 Hz gives 100 samples.
    // Glide and vibrato change only the phase step, which this waveform does not read.
    string.resize(static_cast<std::size_t>(std::max(2.0f, sr / tone.frequency)));
    Random32 random(tone.seed);
    OnePole soften;
    soften.SetCutoff(tone.cutoff > 0.0f ? tone.cutoff : 6000.0f, frequency);
    for (float& s : string) s = soften.LowPass(random.Next());
  }
  // FM depth in phase units: radians of deviation per unit of the modulator's sine.
  const float radiansToPhase = static_cast<float>(kPhaseUnit / kTwoPi);
  auto depthAt = [&](float t) {
    return tone.bellIndex * std::exp(-t * 2.5f / std::max(tone.length, 0.05f)) * radiansToPhase;
  };

  std::uint32_t phase = 0;
  std::uint32_t modPhase = 0;
  float levelFrom = tone.envelope.Level(0.0f, tone.length) * tone.gain;
  float depthFrom = W == Waveform::Bell ? depthAt(0.0f) : 0.0f;
  // Level and FM depth are computed at block ends and ramped between them; each end value becomes
  // the next block's start, so there are no steps. Pitch is taken at the block's middle and held,
  // while the phase runs on without a break.
  for (long block = 0; block < count; block += kControlBlock) {
    const long n = std::min(kControlBlock, count - block);
    const float t0 = static_cast<float>(block) / sr;
    const float t1 = static_cast<float>(block + n) / sr;
    const float levelTo = tone.envelope.Level(t1, tone.length) * tone.gain;
    const float depthTo = W == Waveform::Bell ? depthAt(t1) : 0.0f;
    const float tm = 0.5f * (t0 + t1);
    float f = tone.frequency;
    // The exponent stops at 1, so the release stays on the end frequency. A glide from 440 to 880
    // Hz passes about 622 Hz halfway through the held length.
    if (glides) f *= std::pow(glideRatio, std::min(tm / std::max(tone.length, 1e-3f), 1.0f));
    if (tone.vibratoCents > 0.0f)
      f *= std::exp2(tone.vibratoCents / 1200.0f * TableSin(sine, tone.vibratoHz * static_cast<double>(tm)));
    // Half a cycle per sample is the highest pitch the output rate can carry.
    const float step = std::min(f / sr, 0.5f);
    const auto phaseStep = static_cast<std::uint32_t>(static_cast<double>(step) * kPhaseUnit);
    // Whole cycles per sample do not change the modulator's phase, so they are dropped, which
    // keeps the product within 32 bits: 0.4 times 3.5 is 1.4 and becomes 0.4.
    const auto modStep = static_cast<std::uint32_t>(std::fmod(static_cast<double>(step) * tone.bellRatio, 1.0) * kPhaseUnit);
    const float levelStep = (levelTo - levelFrom) / static_cast<float>(n);
    const float depthStep = (depthTo - depthFrom) / static_cast<float>(n);
    float* o = out + block;
    float level = levelFrom;
    float depth = depthFrom;
    for (long j = 0; j < n; ++j) {
      float x;
      if constexpr (W == Waveform::Sine) {
        x = PhaseSin(sine, phase);
      } else if constexpr (W == Waveform::Triangle) {
        x = 1.0f - 4.0f * std::fabs(static_cast<float>(phase) * kPhaseToFloat - 0.5f);
      } else if constexpr (W == Waveform::Square) {
        const float p = static_cast<float>(phase) * kPhaseToFloat;
        // Adding half a cycle, with unsigned wrap, puts the square's falling edge at a wrap, so
        // the same correction serves both edges.
        const float half = static_cast<float>(phase + 0x80000000u) * kPhaseToFloat;
        x = (p < 0.5f ? 1.0f : -1.0f) + Blep(p, step) - Blep(half, step);
      } else if constexpr (W == Waveform::Saw) {
        const float p = static_cast<float>(phase) * kPhaseToFloat;
        x = 2.0f * p - 1.0f - Blep(p, step);
      } else if constexpr (W == Waveform::Pluck) {
        const std::size_t next = stringIndex + 1 == string.size() ? 0 : stringIndex + 1;
        x = string[stringIndex];
        // Averaging neighbours dulls the string on each round, and 0.4985 instead of 0.5 also
        // takes 0.3 % off the level.
        string[stringIndex] = 0.4985f * (string[stringIndex] + string[next]);
        stringIndex = next;
      } else {
        depth += depthStep;
        // A negative offset becomes a large unsigned value and the addition wraps to the right
        // phase. The conversion needs offsets below half a cycle, so bellIndex must stay under pi.
        const auto offset = static_cast<std::int32_t>(depth * PhaseSin(sine, modPhase));
        x = PhaseSin(sine, phase + static_cast<std::uint32_t>(offset));
        modPhase += modStep;
      }
      phase += phaseStep;
      if (filtered) x = pole.LowPass(x);
      o[j] = x * level;
      level += levelStep;
    }
    levelFrom = levelTo;
    depthFrom = depthTo;
  }
}

}  // namespace

void Synthesizer::Mix(long start, const std::vector<float>& note) {
  const long size = static_cast<long>(samples_.size());
  long from = 0;
  long to = static_cast<long>(note.size());
  if (!loop_) {
    // Without a loop the note is cut at both ends: a start of -100 skips its first 100 samples,
    // and whatever lies past the end is dropped.
    from = std::max(0L, -start);
    to = std::min(to, size - start);
    for (long i = from; i < to; ++i) samples_[static_cast<std::size_t>(start + i)] += note[static_cast<std::size_t>(i)];
    return;
  }
  // The remainder of a negative start is negative, so one length is added: -100 in a buffer of
  // 1000 starts at 900. A note longer than the buffer goes round again and adds to itself.
  long index = start % size;
  if (index < 0) index += size;
  for (long i = 0; i < to; ++i) {
    samples_[static_cast<std::size_t>(index)] += note[static_cast<std::size_t>(i)];
    if (++index == size) index = 0;
  }
}

void Synthesizer::Add(float at, const Tone& tone) {
  const float sr = static_cast<float>(frequency_);
  // The same 2 ms minimum release as in Envelope::Level, so the rendered length reaches the end of
  // the fade.
  const long count = static_cast<long>((tone.length + std::max(tone.envelope.release, 0.002f)) * sr);
  if (count <= 0 || tone.frequency <= 0.0f) return;
  scratch_.assign(static_cast<std::size_t>(count), 0.0f);
  switch (tone.wave) {
    case Waveform::Sine: RenderTone<Waveform::Sine>(tone, scratch_.data(), count, frequency_); break;
    case Waveform::Triangle: RenderTone<Waveform::Triangle>(tone, scratch_.data(), count, frequency_); break;
    case Waveform::Square: RenderTone<Waveform::Square>(tone, scratch_.data(), count, frequency_); break;
    case Waveform::Saw: RenderTone<Waveform::Saw>(tone, scratch_.data(), count, frequency_); break;
    case Waveform::Pluck: RenderTone<Waveform::Pluck>(tone, scratch_.data(), count, frequency_); break;
    case Waveform::Bell: RenderTone<Waveform::Bell>(tone, scratch_.data(), count, frequency_); break;
  }
  Mix(std::lround(at * sr), scratch_);
}

void Synthesizer::Add(float at, const Noise& noise) {
  const float sr = static_cast<float>(frequency_);
  const float duration = noise.length + std::max(noise.envelope.release, 0.002f);
  const long count = static_cast<long>(duration * sr);
  if (count <= 0) return;
  scratch_.assign(static_cast<std::size_t>(count), 0.0f);
  Random32 random(noise.seed);
  OnePole low1, low2, high;
  high.SetCutoff(noise.highPass, frequency_);
  // The cutoff moves by equal ratios over the length and release together: from 12000 to 3000 Hz
  // it is 6000 at the midpoint. lowFrom must therefore not be zero. Two filters in series give a
  // steeper slope than one.
  const float sweep = noise.lowTo / noise.lowFrom;
  float levelFrom = noise.envelope.Level(0.0f, noise.length) * noise.gain;
  for (long block = 0; block < count; block += kControlBlock) {
    const long n = std::min(kControlBlock, count - block);
    const float t0 = static_cast<float>(block) / sr;
    const float t1 = static_cast<float>(block + n) / sr;
    const float cutoff = noise.lowFrom * std::pow(sweep, t0 / duration);
    low1.SetCutoff(cutoff, frequency_);
    low2.SetCutoff(cutoff, frequency_);
    const float levelTo = noise.envelope.Level(t1, noise.length) * noise.gain;
    const float levelStep = (levelTo - levelFrom) / static_cast<float>(n);
    float* o = scratch_.data() + block;
    float level = levelFrom;
    for (long j = 0; j < n; ++j) {
      float x = low2.LowPass(low1.LowPass(random.Next()));
      // An open OnePole passes everything as low-pass, so its HighPass would return silence; at 0
      // Hz it has to be skipped.
      if (noise.highPass > 0.0f) x = high.HighPass(x);
      o[j] = x * level;
      level += levelStep;
    }
    levelFrom = levelTo;
  }
  Mix(std::lround(at * sr), scratch_);
}

void Synthesizer::Echo(float delay, float feedback, float mix) {
  const long size = static_cast<long>(samples_.size());
  const long d = std::max(1L, std::lround(delay * static_cast<float>(frequency_))) % std::max(size, 1L);
  std::vector<float> wet(samples_.size(), 0.0f);
  // In loop mode the repeats run round the loop a few times, so the start hears the end's echo.
  const int passes = loop_ ? 3 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (long i = 0; i < size; ++i) {
      long j = i - d;
      if (j < 0) {
        if (!loop_) continue;
        j += size;
      }
      // wet[j] already contains earlier repeats, which is what makes the echo go on. In a loop the
      // first d samples read the end of the buffer as the previous pass left it, hence the extra
      // passes.
      wet[static_cast<std::size_t>(i)] = samples_[static_cast<std::size_t>(j)] + feedback * wet[static_cast<std::size_t>(j)];
    }
  }
  for (long i = 0; i < size; ++i) samples_[static_cast<std::size_t>(i)] += mix * wet[static_cast<std::size_t>(i)];
}

void Synthesizer::LowPass(float cutoff) {
  OnePole pole;
  pole.SetCutoff(cutoff, frequency_);
  if (loop_)  // settle the filter on the loop's end first
    for (std::size_t i = samples_.size() - std::min<std::size_t>(samples_.size(), 4096); i < samples_.size(); ++i)
      pole.LowPass(samples_[i]);
  for (float& s : samples_) s = pole.LowPass(s);
}

std::vector<float> Synthesizer::Finish(float peak) {
  std::vector<float> out = std::move(samples_);
  // One silent sample stays behind, so the size is never zero for a later Mix.
  samples_.assign(1, 0.0f);
  if (!loop_) {
    std::size_t end = out.size();
    while (end > 0 && std::fabs(out[end - 1]) < 1e-4f) --end;
    out.resize(end);
    // A 200th of a second, 220 samples at 44100 Hz, fades to zero at the last sample so the
    // trimmed end does not click. The peak is measured after this.
    const std::size_t fade = std::min<std::size_t>(out.size(), static_cast<std::size_t>(frequency_ / 200));
    for (std::size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }
  float loudest = 0.0f;
  for (float s : out) loudest = std::max(loudest, std::fabs(s));
  if (loudest > 0.0f) {
    const float scale = peak / loudest;
    for (float& s : out) s *= scale;
  }
  return out;
}

std::vector<float> Synthesizer::FinishAtLoudness(float rms, float ceiling) {
  std::vector<float> out = Finish(ceiling);
  double sum = 0.0;
  for (float s : out) sum += static_cast<double>(s) * s;
  const float current = out.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(out.size())));
  if (current <= 0.0f) return out;
  const float scale = rms / current;
  // Samples up to 60 % of the ceiling keep their scaled value; tanh bends larger ones towards the
  // ceiling. With a ceiling of 1, a scaled 1.0 becomes about 0.905. The bending takes some energy
  // away, so the result can end slightly below `rms`.
  const float knee = 0.6f * ceiling;
  for (float& s : out) {
    const float x = s * scale;
    const float magnitude = std::fabs(x);
    s = magnitude <= knee ? x : std::copysign(knee + (ceiling - knee) * std::tanh((magnitude - knee) / (ceiling - knee)), x);
  }
  return out;
}

float Synthesizer::FastSin(double cycles) { return TableSin(Table().values.data(), cycles); }

}  // namespace engine
