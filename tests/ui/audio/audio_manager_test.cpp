/*
 * Plays effects through an AudioManager wired to a real object pool and the game's mixer, and
 * watches the sources that result. The fixture builds camera, pool and manager in that order, and
 * each test then follows a sound from its id to a clip, to a source taken from the pool, and back
 * once the clip has ended. Pool counts show whether a source is out, home or newly made.
 */
#include <gtest/gtest.h>

#include <map>

#include "support/audio_fixture.h"
#include "core/object_pool.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "ui/audio/audio_manager.h"
#include "ui/audio/game_audio_mixer.h"
#include "ui/audio/scene_audio.h"

namespace brimvale::audio_test {
namespace {

using vorn::general::ObjectPool;
using vorn::ui::AudioManager;

// Used both as the pool's key and as the name of the pooled objects, so it has to agree with what
// SceneAudio::PoolEntry() sets up.
constexpr const char* kPoolKey = "Audio Source";

class AudioManagerTest : public AudioTest {
 protected:
  AudioManagerTest() {
    auto* cameraObject = engine::CreateGameObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().localPosition = {1.0f, 2.0f, -10.0f};
    cameraObject->AddComponent<engine::Camera>();

    // Pool and manager are created inactive and switched on after their fields are filled, so that
    // they do not start up with empty lists.
    auto* poolObject = engine::CreateGameObject("pool", nullptr, false);
    pool = &poolObject->AddComponent<ObjectPool>();
    // Two sources to begin with: the counts of 1, 2 and 4 in the tests build on this number.
    pool->objectsToPool.push_back(SceneAudio::PoolEntry(2));
    poolObject->SetActive(true);

    auto* managerObject = engine::CreateGameObject("audio", nullptr, false);
    manager = &managerObject->AddComponent<AudioManager>();
    manager->mixer = GameAudioMixer::Get();
    manager->Effects = {{"Short", {shortClip}}, {"Three", {FlatClip(1, 0.1f), FlatClip(1, 0.2f), FlatClip(1, 0.3f)}},
                        {"Empty", {}}};
    managerObject->SetActive(true);
    world.StepFrame();
  }

  // The pooled source now playing, if any.
  engine::AudioSource* PlayingPooledSource() {
    // Matching the object's name leaves out sources that belong to other objects, such as the
    // creature's below.
    for (auto* source : engine::AudioSource::Enabled())
      if (source->gameObject().name() == kPoolKey && source->isPlaying()) return source;
    return nullptr;
  }

  // Default member initialisers run before the constructor body, so this clip exists by the time
  // Effects refers to it.
  std::shared_ptr<engine::AudioClip> shortClip = FlatClip(0.1f);
  ObjectPool* pool = nullptr;
  AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, PlayUsesAPooledSourceAtTheCamera) {
  ASSERT_EQ(AudioManager::Instance(), manager);
  manager->Play("Short");
  auto* source = PlayingPooledSource();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip(), shortClip);
  EXPECT_EQ(source->volume(), 1.0f);
  EXPECT_EQ(source->outputAudioMixerGroup, GameAudioMixer::Effects());
  const glm::vec3 at = source->transform().position();
  EXPECT_EQ(at, glm::vec3(1.0f, 2.0f, -10.0f));
  EXPECT_EQ(pool->PooledCount(kPoolKey), 1u);
}

TEST_F(AudioManagerTest, PlayAtPositionAndVolume) {
  manager->Play("Short", glm::vec3(4.0f, 5.0f, 0.0f), 0.35f);
  auto* source = PlayingPooledSource();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->transform().position(), glm::vec3(4.0f, 5.0f, 0.0f));
  EXPECT_FLOAT_EQ(source->volume(), 0.35f);
}

// 0.1 s of clip: the play frame does not count, six frames do, the next frame returns it.
TEST_F(AudioManagerTest, PooledSourceReturnsInTheFirstFrameAfterItsClipEnds) {
  manager->Play("Short");
  // Taken while the clip still plays, since PlayingPooledSource() finds nothing afterwards.
  engine::Ref<engine::GameObject> object(&PlayingPooledSource()->gameObject());
  world.StepFrames(7);
  EXPECT_FALSE(object->GetComponent<engine::AudioSource>()->isPlaying());
  // The clip is over but the object is still out; its return comes one frame later.
  EXPECT_TRUE(object->activeSelf());
  world.StepFrame();
  EXPECT_FALSE(object->activeSelf());
  EXPECT_EQ(object->parent(), &pool->gameObject());
  EXPECT_EQ(pool->PooledCount(kPoolKey), 2u);
}

TEST_F(AudioManagerTest, MoreSoundsThanPooledSourcesGrowThePool) {
  // Four sounds in one frame need two sources more than the pool holds. The extra ones stay, so
  // the count ends at 4.
  for (int i = 0; i < 4; ++i) manager->Play("Short");
  world.Step(0.5);
  EXPECT_EQ(pool->PooledCount(kPoolKey), 4u);
}

TEST_F(AudioManagerTest, UnknownIdLogsAndPlaysNothing) {
  // "Empty" is a known effect without clips and must behave just like an unknown id.
  for (const char* id : {"NoSuchSound", "Empty"}) {
    // Without this, the message logged for the first id would satisfy the check for the second.
    world.ClearLog();
    EXPECT_EQ(manager->GetClip(id), nullptr);
    EXPECT_TRUE(world.LogContains("Could not find clip with that ID")) << id;
    manager->Play(id);
    EXPECT_EQ(PlayingPooledSource(), nullptr) << id;
    EXPECT_EQ(pool->PooledCount(kPoolKey), 2u) << id;
  }
}

TEST_F(AudioManagerTest, EffectWithThreeClipsUsesEachAboutEquallyOften) {
  std::map<engine::AudioClip*, int> uses;
  constexpr int kPlays = 3000;
  for (int i = 0; i < kPlays; ++i) ++uses[manager->GetClip("Three").get()];
  ASSERT_EQ(uses.size(), 3u);
  // About 1000 uses each are expected. The standard deviation of an even random choice is about
  // 26, so 150 leaves ample room.
  for (const auto& [clip, count] : uses) EXPECT_NEAR(count, kPlays / 3, 150);
}

TEST_F(AudioManagerTest, PlayOnAGivenSourceKeepsItsVolume) {
  auto& source = engine::CreateGameObject("creature")->AddComponent<engine::AudioSource>();
  source.SetVolume(0.25f);
  manager->Play("Short", source);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.clip(), shortClip);
  EXPECT_EQ(source.volume(), 0.25f);
  EXPECT_EQ(PlayingPooledSource(), nullptr);
}

TEST_F(AudioManagerTest, TogglesSwitchTheMixerBetweenFullAndSilent) {
  struct Case {
    const char* parameter;
    std::function<void(bool)> toggle;
  };
  for (const Case& c : {Case{"MusicVolume", [this](bool v) { manager->ToggleMusic(v); }},
                        Case{"SFXVolume", [this](bool v) { manager->ToggleSFX(v); }}}) {
    // A start value that is neither expected result, so a read that writes nothing is noticed.
    float db = 1.0f;
    c.toggle(false);
    ASSERT_TRUE(manager->mixer->GetFloat(c.parameter, db));
    EXPECT_EQ(db, -80.0f) << c.parameter;
    c.toggle(true);
    ASSERT_TRUE(manager->mixer->GetFloat(c.parameter, db));
    EXPECT_EQ(db, 0.0f) << c.parameter;
  }
}

TEST_F(AudioManagerTest, SilencedEffectsStillPlayButReachTheOutputAtZeroGain) {
  manager->ToggleSFX(false);
  manager->Play("Short");
  world.StepFrame();
  ASSERT_EQ(output().voices().size(), 1u);
  // Exactly 0 is required, although -80 dB as a plain amplitude ratio would be 0.0001: that level
  // counts as silence.
  EXPECT_EQ(output().voices()[0].gain, 0.0f);
}

TEST_F(AudioManagerTest, SecondManagerDestroysItself) {
  auto& second = engine::CreateGameObject("audio 2")->AddComponent<AudioManager>();
  // The Ref turns false once its component is destroyed, where a plain pointer would be left
  // dangling.
  engine::Ref<AudioManager> secondRef(&second);
  world.StepFrame();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(AudioManager::Instance(), manager);
}

}  // namespace
}  // namespace brimvale::audio_test
