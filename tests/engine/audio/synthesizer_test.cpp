/*
 * Renders short sounds with the synthesizer and measures the samples. Pitch is checked by counting
 * sign changes over a stretch of samples, loudness by the largest absolute sample, and timing by
 * looking at one slice of the buffer. Sample indices count 44100 to the second, except where a
 * test passes 1000 as the third constructor argument.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/synthesizer.h"

namespace brimvale::audio_test {
namespace {

using engine::Envelope;
using engine::Noise;
using engine::Synthesizer;
using engine::Tone;
using engine::Waveform;

// Takes absolute values so that a negative swing counts as well; an empty list gives 0.
float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

TEST(EnvelopeTest, StartsAndEndsSilentWithoutSteps) {
  const Envelope e{.attack = 0.01f, .decay = 0.1f, .sustain = 0.5f, .release = 0.05f};
  struct Point {
    float t;
    float level;
  };
  // With the note held for 0.4 s, 0.005 is halfway up the attack, 0.3 lies on the sustain and 0.45
  // is where the 0.05 s release ends.
  for (const Point& p : {Point{0.0f, 0.0f}, Point{0.005f, 0.5f}, Point{0.01f, 1.0f}, Point{0.3f, 0.5f},
                         Point{0.45f, 0.0f}, Point{1.0f, 0.0f}})
    EXPECT_NEAR(e.Level(p.t, 0.4f), p.level, 0.01f) << p.t;
  float previous = e.Level(0.0f, 0.4f);
  for (float t = 0.0005f; t < 0.5f; t += 0.0005f) {
    const float level = e.Level(t, 0.4f);
    // The attack is the steepest part: 0.0005 s of its 0.01 s is a rise of 0.05, so 0.08 passes it
    // but catches a jump.
    EXPECT_LT(std::fabs(level - previous), 0.08f) << t;
    previous = level;
  }
}

// Each oscillator crosses zero twice per period.
class WaveformTest : public ::testing::TestWithParam<Waveform> {};

TEST_P(WaveformTest, PlaysAtItsFrequencyWithinFullScale) {
  Synthesizer s(1.2f);
  s.Add(0.0f, Tone{.wave = GetParam(), .frequency = 440.0f, .length = 1.0f, .gain = 0.5f,
                   .envelope = {.attack = 0.001f, .decay = 0.0f, .sustain = 1.0f, .release = 0.01f}});
  const auto& samples = s.samples();
  int crossings = 0;
  // Half a second starting at 0.1 s, past the attack: 440 Hz * 0.5 s * 2 crossings = 440.
  for (std::size_t i = 4410; i < 4410 + 44100 / 2; ++i)
    crossings += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f) ? 1 : 0;
  EXPECT_NEAR(crossings, 440, 6);
  EXPECT_LE(Peak(samples), 0.75f);
  EXPECT_GT(Peak(samples), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Oscillators, WaveformTest,
                         ::testing::Values(Waveform::Sine, Waveform::Triangle, Waveform::Square, Waveform::Saw));

TEST(SynthesizerTest, GlideEndsAtItsTargetFrequency) {
  Synthesizer s(1.0f);
  s.Add(0.0f, Tone{.frequency = 200.0f, .endFrequency = 800.0f, .length = 0.5f,
                   .envelope = {.attack = 0.001f, .decay = 0.0f, .sustain = 1.0f, .release = 0.5f}});
  const auto& samples = s.samples();
  int crossings = 0;
  // From 0.6 to 0.7 s the 0.5 s glide is over and the long release still sounds: 800 Hz * 0.1 s *
  // 2 = 160 crossings.
  for (std::size_t i = 44100 * 6 / 10; i < 44100 * 7 / 10; ++i)
    crossings += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f) ? 1 : 0;
  EXPECT_NEAR(crossings, 160, 4);
}

TEST(SynthesizerTest, LoopCarriesANoteOverTheEndToTheStart) {
  for (bool loop : {false, true}) {
    Synthesizer s(1.0f, loop, 1000);
    // Held from 0.95 to 1.15 s in a buffer of 1 s, so its last 0.15 s must wrap or be dropped.
    s.Add(0.95f, Tone{.frequency = 100.0f, .length = 0.2f, .envelope = {}});
    const auto& samples = s.samples();
    const float startPeak = Peak({samples.begin(), samples.begin() + 100});
    if (loop)
      EXPECT_GT(startPeak, 0.1f);
    else
      EXPECT_EQ(startPeak, 0.0f);
  }
}

TEST(SynthesizerTest, FinishScalesToThePeakAndTrimsTheSilentTail) {
  Synthesizer s(2.0f);
  s.Add(0.0f, Tone{.frequency = 300.0f, .length = 0.1f, .gain = 3.0f, .envelope = {.release = 0.05f}});
  s.Add(0.0f, Noise{.length = 0.05f, .gain = 2.0f, .envelope = {}});
  const auto out = s.Finish(0.7f);
  EXPECT_NEAR(Peak(out), 0.7f, 1e-6);
  // The tone is gone after 0.1 + 0.05 s, so the 2 s buffer must shrink to under 0.2 s.
  EXPECT_LT(out.size(), 44100u / 5);
  EXPECT_EQ(out.back(), 0.0f);
}

TEST(SynthesizerTest, LoopedEchoReachesTheStart) {
  Synthesizer s(1.0f, true, 1000);
  s.Add(0.8f, Tone{.frequency = 50.0f, .length = 0.05f, .envelope = {}});
  s.Echo(0.3f, 0.0f, 0.5f);  // one repeat, 0.3 s later: round the end to 0.1 s
  const auto& samples = s.samples();
  EXPECT_GT(Peak({samples.begin() + 100, samples.begin() + 150}), 0.1f);
}

}  // namespace
}  // namespace brimvale::audio_test
