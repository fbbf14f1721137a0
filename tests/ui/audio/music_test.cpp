/*
 * Follows music through two levels: DoubleAudioSource, which fades between two sources, and
 * MusicManager, which plays a scene's track through it and survives scene changes. The two sources
 * trade roles with each fade: the first brings its clip in on source1 and the next on source0, and
 * many checks rely on that order. Time is stepped by hand, so volumes can be compared with points
 * on a straight line.
 */
#include <gtest/gtest.h>

#include "support/audio_fixture.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "ui/audio/audio_manager.h"
#include "ui/audio/double_audio_source.h"
#include "ui/audio/game_audio_mixer.h"
#include "ui/audio/music_manager.h"
#include "ui/audio/scene_audio.h"

namespace brimvale::audio_test {
namespace {

using vorn::ui::DoubleAudioSource;
using vorn::ui::MusicManager;

class DoubleSourceTest : public AudioTest {
 protected:
  DoubleSourceTest() : music(engine::CreateGameObject("music")->AddComponent<DoubleAudioSource>()) {
    music.SetLooping(true);
  }
  // The game object owns the component; the fixture merely refers to it.
  DoubleAudioSource& music;
  std::shared_ptr<engine::AudioClip> first = FlatClip(4.0f, 0.5f, 100, "first");
  std::shared_ptr<engine::AudioClip> second = FlatClip(4.0f, 0.25f, 100, "second");
};

TEST_F(DoubleSourceTest, CrossFadeReachesTheTargetVolumesOverItsTime) {
  // Stands in for a track already playing, so the fade has something to take down from 0.6.
  music.source0()->SetClip(second);
  music.source0()->Play();
  music.source0()->SetVolume(0.6f);
  music.CrossFade(first, 0.8f, 1.0f);
  auto* in = music.source1();
  auto* out = music.source0();
  EXPECT_EQ(in->clip(), first);
  EXPECT_TRUE(in->isPlaying());
  // The incoming track starts silent; its volume rises as frames pass.
  EXPECT_EQ(in->volume(), 0.0f);
  struct Point {
    double seconds;
    float in;
    float out;
  };
  double stepped = 0.0;
  // Times are counted from the start of the fade. At 0.25 of 1 second the incoming volume is 0.8 *
  // 0.25 = 0.2 and the outgoing 0.6 * 0.75 = 0.45. The point at 2 seconds shows that the volumes
  // then hold.
  for (const Point& p : {Point{0.25, 0.2f, 0.45f}, Point{0.5, 0.4f, 0.3f}, Point{1.0, 0.8f, 0.0f}, Point{2.0, 0.8f, 0.0f}}) {
    world.Step(p.seconds - stepped);
    stepped = p.seconds;
    // One frame moves the incoming volume by 0.8 / 60, about 0.013, so the tolerance covers a
    // frame of lag.
    EXPECT_NEAR(in->volume(), p.in, 0.02f) << p.seconds;
    EXPECT_NEAR(out->volume(), p.out, 0.02f) << p.seconds;
  }
  EXPECT_TRUE(out->isPlaying());  // silent, not stopped
  EXPECT_EQ(music.incoming(), music.source0());
}

TEST_F(DoubleSourceTest, DelayHoldsTheFadeBack) {
  music.CrossFade(first, 1.0f, 0.5f, 0.5f);
  world.Step(0.4);
  EXPECT_FALSE(music.isPlaying());
  // 0.6 seconds in, the delay of 0.5 is over. The next step reaches 1.1, past the end of the fade
  // at 1.0.
  world.Step(0.2);
  EXPECT_TRUE(music.source1()->isPlaying());
  world.Step(0.5);
  EXPECT_FLOAT_EQ(music.source1()->volume(), 1.0f);
}

TEST_F(DoubleSourceTest, ZeroTimeSetsTheVolumesAtOnce) {
  music.CrossFade(first, 0.7f, 0.0f);
  // No frame has been stepped, so the call itself must have set the volumes.
  EXPECT_FLOAT_EQ(music.source1()->volume(), 0.7f);
  EXPECT_EQ(music.source0()->volume(), 0.0f);
}

// The second fade takes over: the first track fades out from where it had got to, and its
// own (longer) fade-in does not carry on underneath.
TEST_F(DoubleSourceTest, SecondCrossFadeSoonAfterStopsTheFirstOnesFades) {
  music.CrossFade(first, 1.0f, 2.0f);
  world.Step(0.5);
  auto* a = music.source1();
  const float reached = a->volume();
  // Half a second of a 2 second fade to 1.0 gives 0.25.
  EXPECT_NEAR(reached, 0.25f, 0.02f);
  music.CrossFade(second, 1.0f, 0.5f);
  auto* b = music.source0();
  EXPECT_EQ(b->clip(), second);
  world.StepFrame();
  EXPECT_LT(a->volume(), reached);
  // Longer than the 1.5 seconds the first fade-in had left, so if it were still running it would
  // have raised this volume again.
  world.Step(2.0);
  EXPECT_EQ(a->volume(), 0.0f);
  EXPECT_EQ(b->volume(), 1.0f);
  EXPECT_EQ(a->clip(), first);
  EXPECT_TRUE(a->isPlaying());
}

// A target above full scale is never reached by the clamped volume; the fade still ends.
TEST_F(DoubleSourceTest, FadeAboveFullVolumeEnds) {
  music.CrossFade(first, 2.0f, 0.5f);
  world.Step(1.0);
  EXPECT_EQ(music.source1()->volume(), 1.0f);
  // A fade that waited for the volume to equal 2.0 would still be running here.
  EXPECT_EQ(world.engine().runningRoutines(), 0u);
}

TEST_F(DoubleSourceTest, PauseAppliesToBothSources) {
  music.CrossFade(first, 1.0f, 0.0f);
  // Two immediate fades leave a playing clip on each source, so the pause has both to act on.
  music.CrossFade(second, 1.0f, 0.0f);
  music.SetPause(true);
  EXPECT_FALSE(music.isPlaying());
  EXPECT_TRUE(music.source0()->isPaused());
  EXPECT_TRUE(music.source1()->isPaused());
  music.SetPause(false);
  EXPECT_TRUE(music.source0()->isPlaying());
  EXPECT_TRUE(music.source1()->isPlaying());
}

TEST_F(AudioTest, ForceInitUsesTheFirstTwoSourcesAndAddsWhatIsMissing) {
  for (int existing : {0, 1, 2, 3}) {
    // Inactive at first, so the existing sources are in place before the component looks for them.
    auto* object = engine::CreateGameObject("music", nullptr, false);
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < existing; ++i) sources.push_back(&object->AddComponent<engine::AudioSource>());
    auto& music = object->AddComponent<DoubleAudioSource>();
    object->SetActive(true);
    // With 0, 1 or 2 sources the object ends up with 2; with 3 it keeps all three and nothing is
    // added.
    EXPECT_EQ(object->GetComponents<engine::AudioSource>().size(), static_cast<std::size_t>(std::max(existing, 2)));
    if (existing >= 1) {
      EXPECT_EQ(music.source0(), sources[0]) << existing;
    }
    if (existing >= 2) {
      EXPECT_EQ(music.source1(), sources[1]) << existing;
    }
    EXPECT_NE(music.source0(), music.source1());
  }
}

TEST_F(DoubleSourceTest, LostSourceIsReplacedNextFrameWithTheSameSettings) {
  auto group = GameAudioMixer::Music();
  music.SetAudioGroup(group);
  // Group and looping were set before the loss, so the new source can have them only if the
  // component remembers both.
  engine::Destroy(music.source1());
  world.StepFrames(2);
  ASSERT_NE(music.source1(), nullptr);
  EXPECT_EQ(music.source1()->outputAudioMixerGroup, group);
  EXPECT_TRUE(music.source1()->loop);
}

class MusicManagerTest : public AudioTest {
 protected:
  MusicManagerTest() {
    world.RegisterScene(2, "GoldRush", [](engine::Scene&) { SceneAudio::Add(2); });
  }
};

TEST_F(MusicManagerTest, SceneAudioPlaysTheScenesTrackAndKeepsOneManagerAcrossScenes) {
  world.LoadScene(2);
  world.StepFrame();
  auto* manager = MusicManager::Instance();
  ASSERT_NE(manager, nullptr);
  // The first track of a new manager comes in on source1.
  auto* source = manager->musicAudio->source1();
  EXPECT_EQ(source->clip(), vorn::ui::AudioManager::Instance()->music);
  EXPECT_TRUE(source->loop);
  EXPECT_EQ(source->outputAudioMixerGroup, GameAudioMixer::Music());
  world.Step(0.5);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);

  engine::Ref<MusicManager> kept(manager);
  world.LoadScene(2);  // brings a second music manager, which goes
  world.StepFrame();
  EXPECT_TRUE(kept);
  EXPECT_EQ(MusicManager::Instance(), manager);
  // A single root shows that the second manager's object has gone too, not just its component.
  EXPECT_EQ(world.engine().persistentScene().rootCount(), 1u);
  // The same track cross-fades onto the other source.
  EXPECT_EQ(manager->musicAudio->source0()->clip(), source->clip());
}

TEST_F(MusicManagerTest, MusicSwitchSilencesTheOutputOfTheTrack) {
  world.LoadScene(2);
  // Long enough for the fade-in to finish, so a gain of 0 below comes from the switch and not from
  // the fade.
  world.Step(0.6);
  vorn::ui::AudioManager::Instance()->ToggleMusic(false);
  world.StepFrame();
  // Without a voice the loop below would pass without checking anything.
  ASSERT_FALSE(output().voices().empty());
  for (const auto& voice : output().voices()) EXPECT_EQ(voice.gain, 0.0f);
  vorn::ui::AudioManager::Instance()->ToggleMusic(true);
  world.StepFrame();
  float loudest = 0.0f;
  // One voice back at full gain is enough; another may rightly be silent.
  for (const auto& voice : output().voices()) loudest = std::max(loudest, voice.gain);
  EXPECT_FLOAT_EQ(loudest, 1.0f);
}

TEST_F(MusicManagerTest, SetPausePausesAndResumesTheMusic) {
  world.LoadScene(2);
  world.StepFrame();
  auto* manager = MusicManager::Instance();
  manager->SetPause(true);
  EXPECT_FALSE(manager->musicAudio->isPlaying());
  manager->SetPause(false);
  EXPECT_TRUE(manager->musicAudio->isPlaying());
}

}  // namespace
}  // namespace brimvale::audio_test
