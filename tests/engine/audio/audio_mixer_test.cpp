/*
 * Sets mixer volumes in decibels through exposed parameters and checks the linear gain that groups
 * end up with. A parameter works only once ExposeVolume has tied its name to a group, and a
 * group's gain is multiplied by that of its parents.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"

namespace brimvale::audio_test {
namespace {

using engine::AudioMixer;

// Levels are kept within -80 to 20 dB, and gain is 10^(dB/20): -20 gives 0.1, and 40 is stored as
// 20 and gives 10.
struct DbCase {
  float db;
  float storedDb;
  float gain;
};

class MixerDbTest : public ::testing::TestWithParam<DbCase> {};

TEST_P(MixerDbTest, ExposedVolumeSetsTheGroupGain) {
  AudioMixer mixer;
  auto music = mixer.AddGroup("Music");
  mixer.ExposeVolume("MusicVolume", music);
  ASSERT_TRUE(mixer.SetFloat("MusicVolume", GetParam().db));
  float stored = 1234.0f;
  ASSERT_TRUE(mixer.GetFloat("MusicVolume", stored));
  EXPECT_FLOAT_EQ(stored, GetParam().storedDb);
  EXPECT_NEAR(music->EffectiveGain(), GetParam().gain, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Decibels, MixerDbTest,
                         ::testing::Values(DbCase{0.0f, 0.0f, 1.0f}, DbCase{-6.0206f, -6.0206f, 0.5f},
                                           DbCase{-20.0f, -20.0f, 0.1f}, DbCase{-40.0f, -40.0f, 0.01f},
                                           DbCase{-80.0f, -80.0f, 0.0f}, DbCase{-120.0f, -80.0f, 0.0f},
                                           DbCase{6.0206f, 6.0206f, 2.0f}, DbCase{40.0f, 20.0f, 10.0f}));

TEST(AudioMixerTest, GroupGainIncludesItsParents) {
  AudioMixer mixer;
  auto sfx = mixer.AddGroup("SFX");
  mixer.ExposeVolume("MasterVolume", mixer.master());
  mixer.ExposeVolume("SFXVolume", sfx);
  mixer.SetFloat("MasterVolume", -6.0206f);
  mixer.SetFloat("SFXVolume", -6.0206f);
  // Both groups are at one half, and 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(sfx->EffectiveGain(), 0.25f, 1e-4);
  mixer.SetFloat("MasterVolume", -80.0f);
  // Exactly zero: the formula alone would leave 0.0001 at -80 dB, so the lowest level has to count
  // as silence.
  EXPECT_EQ(sfx->EffectiveGain(), 0.0f);
}

TEST(AudioMixerTest, UnknownParameterIsRefused) {
  AudioMixer mixer;
  float value = 3.0f;
  EXPECT_FALSE(mixer.SetFloat("MusicVolume", 0.0f));
  EXPECT_FALSE(mixer.GetFloat("MusicVolume", value));
  // A refused read leaves the caller's value alone.
  EXPECT_EQ(value, 3.0f);
  EXPECT_EQ(mixer.FindGroup("Music"), nullptr);
  EXPECT_EQ(mixer.FindGroup("Master"), mixer.master());
}

}  // namespace
}  // namespace brimvale::audio_test
