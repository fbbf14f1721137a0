/*
 * Plays clips through audio sources and steps the world in frames of 1/60 s, so play positions
 * follow from frame counts without a sound device. Play, Pause and Stop change the source at once,
 * while its position moves only as frames pass. Each frame also hands the playing sources to the
 * output as voices, and the later tests read gain, clip and serial from there.
 */
#include <gtest/gtest.h>

#include "support/audio_fixture.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"

namespace brimvale::audio_test {
namespace {

using engine::AudioSource;

class AudioSourceTest : public AudioTest {
 protected:
  AudioSource& MakeSource(std::shared_ptr<engine::AudioClip> clip) {
    auto& source = engine::CreateGameObject("source")->AddComponent<AudioSource>();
    source.SetClip(std::move(clip));
    return source;
  }
};

// The frame that starts a source does not count: it starts sounding when that frame ends.
TEST_F(AudioSourceTest, OneShotStopsOnceItsLengthHasPassed) {
  auto& source = MakeSource(FlatClip(0.5f));
  source.Play();
  // 29 of the 30 frames count, just short of the 30 that fill 0.5 s; the next one reaches the end
  // and resets the time to 0.
  world.StepFrames(30);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 29.0f / 60.0f, 1e-4);
  world.StepFrames(1);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopWrapsAndKeepsPlaying) {
  auto& source = MakeSource(FlatClip(0.5f));
  source.loop = true;
  source.Play();
  world.StepFrames(46);  // 45 frames counted: 0.75 s
  EXPECT_TRUE(source.isPlaying());
  // 0.75 s less one pass of 0.5 s leaves 0.25 s.
  EXPECT_NEAR(source.time(), 0.25f, 1e-4);
}

TEST_F(AudioSourceTest, PitchScalesHowFastTheClipPlays) {
  auto& source = MakeSource(FlatClip(0.5f));
  source.SetPitch(2.0f);
  source.Play();
  // 15 frames count, 0.25 s of game time, and at double pitch that covers the whole 0.5 s clip.
  world.StepFrames(16);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
  auto& source = MakeSource(FlatClip(1.0f));
  source.Play();
  // 12 frames count, so the source pauses at 0.2 s and must still be there 120 frames later.
  world.StepFrames(13);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(source.isPaused());
  world.StepFrames(120);
  EXPECT_NEAR(source.time(), 0.2f, 1e-4);
  source.UnPause();
  // All six frames count after UnPause, unlike after Play: 0.2 + 6/60 = 0.3.
  world.StepFrames(6);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.3f, 1e-4);
}

TEST_F(AudioSourceTest, NoClipOrDisabledObjectPlaysNothing) {
  auto& empty = MakeSource(nullptr);
  empty.Play();
  EXPECT_FALSE(empty.isPlaying());

  auto& source = MakeSource(FlatClip(1.0f));
  source.Play();
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  // Play on an inactive object is ignored, not kept for later.
  source.Play();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
  auto& source = MakeSource(FlatClip(1.0f));
  source.Play();
  source.SetClip(FlatClip(1.0f, 0.25f));
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, VolumeStaysWithinZeroAndOne) {
  auto& source = MakeSource(FlatClip(1.0f));
  // Values outside the range are clamped, not refused.
  for (auto [given, kept] : std::vector<std::pair<float, float>>{{0.5f, 0.5f}, {-1.0f, 0.0f}, {3.0f, 1.0f}}) {
    source.SetVolume(given);
    EXPECT_EQ(source.volume(), kept) << given;
  }
}

TEST_F(AudioSourceTest, FrameHandsPlayingVoicesWithMixerGainToTheOutput) {
  engine::AudioMixer mixer;
  auto sfx = mixer.AddGroup("SFX");
  mixer.ExposeVolume("SFXVolume", sfx);
  mixer.SetFloat("SFXVolume", -6.0206f);

  auto& playing = MakeSource(FlatClip(1.0f));
  playing.outputAudioMixerGroup = sfx;
  playing.SetVolume(0.8f);
  playing.Play();
  MakeSource(FlatClip(1.0f));  // never played: no voice
  world.StepFrame();

  ASSERT_EQ(output().voices().size(), 1u);
  // Refers into the output's list, so it is read before the next StepFrame changes that list.
  const engine::Voice& voice = output().voices().front();
  EXPECT_EQ(voice.id, playing.voiceId());
  // Source volume times group gain: 0.8 * 0.5 = 0.4.
  EXPECT_NEAR(voice.gain, 0.4f, 1e-4);
  EXPECT_EQ(voice.clip, playing.clip());

  playing.Stop();
  world.StepFrame();
  EXPECT_TRUE(output().voices().empty());
}

TEST_F(AudioSourceTest, ReplayingChangesTheVoiceSerialSoTheOutputRestarts) {
  auto& source = MakeSource(FlatClip(1.0f));
  source.Play();
  world.StepFrame();
  const auto first = output().voices().at(0).serial;
  world.StepFrame();
  // The serial stays the same while one play goes on; if it changed each frame, the output would
  // keep restarting the clip.
  EXPECT_EQ(output().voices().at(0).serial, first);
  source.Play();
  world.StepFrame();
  EXPECT_NE(output().voices().at(0).serial, first);
}

TEST_F(AudioSourceTest, DeferredClipIsMadeOnFirstPlay) {
  int made = 0;
  // The maker runs inside the first Play, and its result is kept for the second.
  auto clip = engine::AudioClip::CreateDeferred("lazy", 1, 100, [&made] {
    ++made;
    return std::vector<float>(20, 0.1f);
  });
  auto& source = MakeSource(clip);
  EXPECT_FALSE(clip->loaded());
  source.Play();
  source.Play();
  EXPECT_EQ(made, 1);
  // 20 samples on one channel at 100 per second last 0.2 s.
  EXPECT_FLOAT_EQ(clip->length(), 0.2f);
}

}  // namespace
}  // namespace brimvale::audio_test
