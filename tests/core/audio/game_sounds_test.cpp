/*
 * Checks the game's sounds as raw samples, without playing them. Effects are looked up by the ids
 * that callers use, by the names built for element attacks, and by the ids in the chest data file;
 * their clips are then measured for length, loudness, clean ends and sameness. The music tests do
 * likewise for the one track each scene has, with a check that it loops without a jump.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/resources.h"
#include "core/audio/game_music.h"
#include "core/audio/game_sounds.h"

namespace brimvale::audio_test {
namespace {

// Every id the game plays, as the callers name them.
const std::vector<std::string> kPlayedIds = {
    "AchievementComplete", "BasicAttack", "CashBonus",   "Click",        "CoinTickUp",     "Coins",
    "CoinsHeavy",          "CollectTrinket", "Defeat",   "DinoAttack",   "DragonAttack",   "Fireball",
    "FireballHit",         "Fizzle",      "Heal",        "LevelUpTrinket", "MergeDino", "MergeDragon",    "MessageShow",
    "PointsTicking",       "RewardCollect", "Spawn",     "Swap",         "TallyTick",     "TargetHit",      "UnlockChime",
    "Victory",             "GrassAttack", "WaterAttack", "FireAttack",   "WindAttack",     "OpenChestSmall",
    "OpenChestMedium",     "OpenChestLarge"};

// A plain search by name, nullptr when there is none. The pointer leads into the list Effects()
// returns and is good only as long as that list lives.
const SoundEffect* Find(const std::string& id) {
  for (const auto& effect : GameSounds::Effects())
    if (effect.Name == id) return &effect;
  return nullptr;
}

// The largest sample by size, whatever its sign; 0 for an empty clip.
float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

TEST(GameSoundsTest, EveryPlayedIdHasSoftSoundingClips) {
  for (const auto& id : kPlayedIds) {
    const auto* effect = Find(id);
    // Asserts, because the lines after them would go through a null pointer or pass over an effect
    // that has no clips.
    ASSERT_NE(effect, nullptr) << id;
    ASSERT_FALSE(effect->Clips.empty()) << id;
    for (const auto& clip : effect->Clips) {
      const auto& data = clip->data();
      // Also guards the front() and back() calls below, which must not be made on an empty clip.
      ASSERT_GT(data.size(), 100u) << clip->name();
      EXPECT_LT(clip->length(), 5.0f) << clip->name();
      // Together with the next check this keeps the loudest sample above 0.3 and at or below 0.71:
      // loud enough to hear, yet short of the full scale of 1.
      EXPECT_LE(Peak(data), 0.71f) << clip->name();
      EXPECT_GT(Peak(data), 0.3f) << clip->name();
      // No click at either end.
      EXPECT_LT(std::fabs(data.front()), 0.05f) << clip->name();
      // The last sample must be exactly zero, while the first may be slightly off it.
      EXPECT_EQ(data.back(), 0.0f) << clip->name();
    }
  }
}

TEST(GameSoundsTest, IdsAreUniqueAndNoTwoClipsSoundTheSame) {
  std::set<std::string> ids;
  std::set<std::size_t> fingerprints;
  std::size_t clips = 0;
  for (const auto& effect : GameSounds::Effects()) {
    EXPECT_TRUE(ids.insert(effect.Name).second) << effect.Name;
    for (const auto& clip : effect.Clips) {
      const auto& data = clip->data();
      // Views the samples as bytes without copying them, so the hash covers the whole clip. It
      // finds exact copies; clips that merely sound alike get different hashes.
      const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size() * sizeof(float));
      EXPECT_TRUE(fingerprints.insert(std::hash<std::string_view>{}(bytes)).second) << clip->name();
      ++clips;
    }
  }
  // The test above finds each played id, so equal counts also mean that no effect exists which
  // kPlayedIds leaves out.
  EXPECT_EQ(ids.size(), kPlayedIds.size());
  EXPECT_GT(clips, ids.size());  // some effects have variants
}

TEST(GameSoundsTest, ElementAttackIdsAreTheElementNameAndAttack) {
  for (const char* element : {"Grass", "Water", "Fire", "Wind"}) {
    const std::string id = GameSounds::ElementAttackId(element);
    EXPECT_EQ(id, std::string(element) + "Attack");
    EXPECT_NE(Find(id), nullptr) << id;
  }
}

TEST(GameSoundsTest, EveryShippedChestSoundExists) {
  const auto text = engine::Resources::LoadTextAsset("ChestData");
  ASSERT_TRUE(text.has_value());
  const auto chests = nlohmann::json::parse(*text).at("Chests");
  // An empty list would let the loop below pass without having checked a single chest.
  ASSERT_FALSE(chests.empty());
  for (const auto& chest : chests) {
    const std::string id = chest.at("OpenClipID");
    EXPECT_NE(Find(id), nullptr) << id;
  }
}

TEST(GameMusicTest, EachSceneHasItsOwnSeamlessLoop) {
  std::set<const engine::AudioClip*> tracks;
  for (int scene = 0; scene < 4; ++scene) {
    const auto track = GameMusic::ForScene(scene);
    ASSERT_NE(track, nullptr);
    // Compares the addresses of the clips, so two scenes may not share one track.
    EXPECT_TRUE(tracks.insert(track.get()).second) << scene;
    const auto& data = track->data();
    EXPECT_GT(track->length(), 8.0f) << track->name();
    EXPECT_LT(track->length(), 30.0f) << track->name();
    // Music is held to a lower peak than the effects' 0.71, which leaves them room to be heard
    // over it.
    EXPECT_LE(Peak(data), 0.451f) << track->name();
    // Round the seam the wave moves no more than it does anywhere else.
    float largestStep = 0.0f;
    // Finds the biggest move between neighbouring samples. When the track loops, the last sample
    // is followed by the first, and that move must not be bigger: with a largest step of 0.02,
    // ends at 0.01 and -0.005 differ by 0.015 and pass.
    for (std::size_t i = 1; i < data.size(); ++i) largestStep = std::max(largestStep, std::fabs(data[i] - data[i - 1]));
    EXPECT_LE(std::fabs(data.front() - data.back()), largestStep) << track->name();
  }
}

}  // namespace
}  // namespace brimvale::audio_test
