/*
 * Drives the voice mixer by hand: a test submits the full list of voices, asks for some frames and
 * reads the interleaved stereo result. Playback position lives in the mixer and carries over from
 * one list to the next for a voice with the same id and serial, even when the list brings a new
 * clip object. Most mixers here run at 100 Hz, so a frame is 10 ms and frame counts can be worked
 * out by hand. The last test runs Submit and Mix on two threads at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "support/audio_fixture.h"
#include "engine/audio/voice_mixer.h"

namespace brimvale::audio_test {
namespace {

using engine::Voice;
using engine::VoiceMixer;

// Serial stays 1, so submitting the same id again continues the voice; a test that wants a restart
// changes the serial itself.
Voice MakeVoice(std::shared_ptr<engine::AudioClip> clip, std::uint64_t id = 1, float gain = 1.0f) {
  Voice voice;
  voice.id = id;
  voice.serial = 1;
  voice.clip = std::move(clip);
  voice.gain = gain;
  return voice;
}

// One second at 100 Hz whose sample i is i / 200, so a level tells where playback is.
std::shared_ptr<engine::AudioClip> RampClip() {
  std::vector<float> ramp(100);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 200.0f;
  return engine::AudioClip::Create("ramp", 1, 100, ramp);
}

// The buffer starts at -9, a level no mix reaches, so a sample that Mix leaves unwritten shows up,
// silent frames included.
std::vector<float> MixFrames(VoiceMixer& mixer, int frames) {
  std::vector<float> out(2 * static_cast<std::size_t>(frames), -9.0f);
  mixer.Mix(out.data(), frames);
  return out;
}

// Both channels, frame by frame.
float Frame(const std::vector<float>& out, int frame) {
  // Samples alternate left and right, so frame 3 sits at indices 6 and 7; the mono clips must
  // sound equal on both sides.
  EXPECT_FLOAT_EQ(out[2 * frame], out[2 * frame + 1]);
  return out[2 * frame];
}

TEST(VoiceMixerTest, OneShotPlaysItsSamplesOnceThenFallsSilent) {
  VoiceMixer mixer(100);
  mixer.Submit({MakeVoice(FlatClip(0.5f, 0.5f), 1, 0.8f)});
  auto out = MixFrames(mixer, 80);
  // Half a second at 100 Hz is frames 0 to 49, at level 0.5 * gain 0.8 = 0.4.
  for (int f : {0, 25, 49}) EXPECT_NEAR(Frame(out, f), 0.4f, 1e-5) << f;
  for (int f : {50, 79}) EXPECT_EQ(Frame(out, f), 0.0f) << f;
  // Listed again by the next frame, the finished voice does not start over.
  mixer.Submit({MakeVoice(FlatClip(0.5f, 0.5f), 1, 0.8f)});
  out = MixFrames(mixer, 10);
  EXPECT_EQ(Frame(out, 0), 0.0f);
}

TEST(VoiceMixerTest, PitchAndClipRateSetTheStep) {
  struct Case {
    int clipRate;
    float pitch;
    int soundingFrames;
  };
  // Half a second of clip lasts half a second at any clip rate; pitch 2 halves it.
  for (const Case& c : {Case{100, 1.0f, 50}, Case{100, 2.0f, 25}, Case{200, 1.0f, 50}, Case{50, 1.0f, 50},
                        Case{50, 2.0f, 25}}) {
    VoiceMixer mixer(100);
    Voice voice = MakeVoice(FlatClip(0.5f, 0.5f, c.clipRate));
    voice.pitch = c.pitch;
    mixer.Submit({voice});
    auto out = MixFrames(mixer, 120);
    int sounding = 0;
    for (int f = 0; f < 120; ++f) sounding += Frame(out, f) != 0.0f ? 1 : 0;
    EXPECT_EQ(sounding, c.soundingFrames) << c.clipRate << " Hz at pitch " << c.pitch;
  }
}

TEST(VoiceMixerTest, GainChangeGlidesAcrossTheBuffer) {
  VoiceMixer mixer(100);
  // The clip lasts 5 s, so the fall in level measured below comes from the gain and not from the
  // clip running out.
  mixer.Submit({MakeVoice(FlatClip(5.0f, 0.5f), 1, 1.0f)});
  MixFrames(mixer, 10);
  mixer.Submit({MakeVoice(FlatClip(5.0f, 0.5f), 1, 0.0f)});
  auto out = MixFrames(mixer, 10);
  // The glide starts from the gain of the previous buffer: the first frame is still near 0.5 and
  // the last is almost at the new gain of 0. A jump would fail the first check.
  EXPECT_GT(Frame(out, 0), 0.4f);
  EXPECT_LT(Frame(out, 9), 0.01f);
  for (int f = 1; f < 10; ++f) EXPECT_LT(Frame(out, f), Frame(out, f - 1));
}

TEST(VoiceMixerTest, NewSerialRestartsAtTheGivenTime) {
  auto clip = RampClip();
  VoiceMixer mixer(100);
  Voice voice = MakeVoice(clip);
  mixer.Submit({voice});
  MixFrames(mixer, 30);
  voice.serial = 2;
  voice.startSeconds = 0.5;
  mixer.Submit({voice});
  // Sample 50 of the ramp is 0.25; a voice that merely went on would give sample 30, which is
  // 0.15.
  EXPECT_NEAR(Frame(MixFrames(mixer, 1), 0), 50.0f / 200.0f, 1e-5);
}

TEST(VoiceMixerTest, PausedVoiceIsSilentAndKeepsItsPlace) {
  auto clip = RampClip();
  VoiceMixer mixer(100);
  Voice voice = MakeVoice(clip);
  mixer.Submit({voice});
  MixFrames(mixer, 20);
  voice.paused = true;
  mixer.Submit({voice});
  EXPECT_EQ(Frame(MixFrames(mixer, 10), 0), 0.0f);
  voice.paused = false;
  mixer.Submit({voice});
  // Twenty frames were played before the pause, so sample 20 comes next; had the ten paused frames
  // counted, it would be sample 30.
  EXPECT_NEAR(Frame(MixFrames(mixer, 1), 0), 20.0f / 200.0f, 1e-5);
}

TEST(VoiceMixerTest, LoudSumBendsBelowFullScale) {
  VoiceMixer mixer(100);
  mixer.Submit({MakeVoice(FlatClip(1.0f, 0.9f), 1), MakeVoice(FlatClip(1.0f, 0.9f), 2),
                MakeVoice(FlatClip(1.0f, -0.3f), 3)});
  auto out = MixFrames(mixer, 10);
  // The plain sum is 0.9 + 0.9 - 0.3 = 1.5, which has to come out loud but under 1.
  EXPECT_GT(Frame(out, 5), 0.8f);
  EXPECT_LT(Frame(out, 5), 1.0f);
}

TEST(VoiceMixerTest, StereoClipKeepsItsSides) {
  auto clip = engine::AudioClip::Create("stereo", 2, 100, {0.25f, -0.5f, 0.25f, -0.5f});
  VoiceMixer mixer(100);
  mixer.Submit({MakeVoice(clip)});
  std::vector<float> out(4);
  mixer.Mix(out.data(), 2);
  // Levels this low must pass through unbent, with the left sample first in the frame.
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[1], -0.5f);
}

// The device thread mixes while the main thread keeps handing over new lists (and dropping
// the clips of old ones); under the sanitizers this catches a clip freed while in use.
TEST(VoiceMixerTest, SubmittingWhileTheDeviceMixesIsSafe) {
  VoiceMixer mixer(44100);
  std::atomic<bool> done{false};
  std::atomic<long> buffers{0};
  std::thread device([&] {
    std::vector<float> out(2 * 256);
    while (!done) {
      mixer.Mix(out.data(), 256);
      for (float s : out) ASSERT_LE(std::fabs(s), 1.0f);
      ++buffers;
    }
  });
  for (int i = 0; i < 2000; ++i) {
    std::vector<Voice> voices;
    // Lists hold one to five voices, and five at 0.3 add up to 1.5, so the limit checked on the
    // device thread is really reached for. Ids repeat with new clips, so each list replaces clips
    // that may be playing.
    for (int v = 0; v < 1 + i % 5; ++v) voices.push_back(MakeVoice(FlatClip(0.01f, 0.3f, 44100), v + 1));
    mixer.Submit(std::move(voices));
    if (i % 100 == 0) std::this_thread::yield();
  }
  while (buffers < 10) std::this_thread::yield();
  // Set after at least ten buffers were mixed, so the two threads are known to have both done work
  // before the join.
  done = true;
  device.join();
  mixer.Submit({});
}

}  // namespace
}  // namespace brimvale::audio_test
