/*
 * Checks how level, identifier, name, income and battle stats follow from the progression data,
 * how faulty data is reported and how a dragon's particle effects are made. An identifier is the
 * power level times 1000 plus the index of the kind within its element, so 2003 is power 2, index
 * 3. The fixture loads kAsset first and adds the kinds afterwards; the loaded object then serves
 * as ProgressionData::Instance(), on which the static helpers rely. The error tests compare whole
 * messages, including the path to the faulty entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/progression/basic_creature_info.h"
#include "core/progression/dragon.h"
#include "core/progression/dragon_gold_data.h"
#include "core/progression/dragon_helper.h"
#include "core/progression/progression_data.h"
#include "core/serialization/serializer.h"
#include "engine/animation/animator.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "support/test_world.h"

namespace brimvale {
namespace {

using vorn::serialization::SerializationError;

// Two elements are enough for the rules; Water has three power levels, Grass one.
constexpr const char* kAsset = R"({
  "powerLevelPrefixes": ["", "Mighty", "Mythic"],
  "typeIconsPlain": ["p0", "p1", "p2", "p3"],
  "typeIconsMedal": ["m0", "m1", "m2", "m3"],
  "elementColors": [{"r":1,"g":0,"b":0,"a":1}, {"r":0,"g":0,"b":1,"a":0.5}, {"r":0,"g":1,"b":0,"a":1}, {"r":1,"g":1,"b":1,"a":1}],
  "statScaling": 0.5, "attackBaseStat": 10, "defenceBaseStat": 100,
  "powerLevelProgressions": [
    {"Type": 1, "Progression": [{"foregroundEffect": "", "backgroundEffect": ""},
                                {"foregroundEffect": "Test/Fg1", "backgroundEffect": "Test/Bg1"},
                                {"foregroundEffect": "Test/Fg2", "backgroundEffect": ""}]},
    {"Type": 0, "Progression": [{"foregroundEffect": "", "backgroundEffect": ""}]}
  ]
})";

// Derives the remaining fields from a few arguments: defence is half the attack modifier, and
// special type 2 is AttackType::Heavy.
DragonData Kind(const std::string& id, int element, float attack = 0.0f, float speed = 1.0f) {
  DragonData d;
  d.DragonID = id;
  d.Name = id + " name";
  d.ElementID = element;
  d.AttackModifier = attack;
  d.DefenceModifier = attack / 2;
  d.SpeedModifier = speed;
  d.SpecialTypeID = 2;
  return d;
}

// Five Water kinds and two Grass kinds, the elements mixed in the file.
ProgressionManagerData Kinds() {
  ProgressionManagerData data;
  // Position in the file and index differ on purpose: Water3 is the sixth entry but has index 3,
  // and Grass1 is the fifth with index 1.
  data.Dragons = {Kind("Water0", 1), Kind("Grass0", 0), Kind("Water1", 1), Kind("Water2", 1, 0.2f, 0.5f),
                  Kind("Grass1", 0), Kind("Water3", 1), Kind("Water4", 1)};
  return data;
}

class ProgressionFixture : public ::testing::Test {
 protected:
  // The kinds go into the object that LoadAsset returned, so the asset has to be loaded first. The
  // pointer does not own that object.
  void SetUp() override {
    ProgressionData& loaded = ProgressionData::LoadAsset(kAsset);
    loaded.InitialiseDragons(Kinds());
    progression = &loaded;
  }
  testing_support::TestWorld world;
  ProgressionData* progression = nullptr;
};

// A level and the identifier it must convert to, and back from, in an element of five kinds.
struct LevelCase {
  int level;
  int id;
};

class LevelConversion : public ::testing::TestWithParam<LevelCase> {};

// Power 0 takes levels 0 to 4, and each later power takes four, since index 0 is not repeated.
// Level 5 is therefore 1001, level 8 is 1004 and level 9 opens power 2 as 2001.
TEST_P(LevelConversion, FiveKindsThreePowerLevels) {
  EXPECT_EQ(ProgressionData::IDFromLevel(GetParam().level, 5), GetParam().id);
  EXPECT_EQ(ProgressionData::LevelFromID(GetParam().id, 5), GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(Progression, LevelConversion,
                         ::testing::Values(LevelCase{0, 0}, LevelCase{3, 3}, LevelCase{4, 4}, LevelCase{5, 1001},
                                           LevelCase{8, 1004}, LevelCase{9, 2001}, LevelCase{12, 2004}));

TEST(ProgressionRules, EveryLevelConvertsBackForAnySize) {
  // Starts at two kinds, because with a single one a later power level would add no levels at all.
  for (int kinds = 2; kinds <= 7; ++kinds)
    for (int powers = 1; powers <= 4; ++powers) {
      const int levels = ProgressionData::NumberOfLevels(kinds, powers);
      // Each power level after the first leaves out index 0: five kinds on three power levels give
      // 15 - 3 + 1 = 13 levels.
      EXPECT_EQ(levels, kinds * powers - powers + 1);
      for (int level = 0; level < levels; ++level) {
        const int id = ProgressionData::IDFromLevel(level, kinds);
        // The thousands are the power level, so even the highest level must stay below the number
        // of powers.
        EXPECT_LT(id / 1000, powers);
        EXPECT_TRUE(id < 1000 || id % 1000 != 0) << "index 0 only exists at power 0";
        EXPECT_EQ(ProgressionData::LevelFromID(id, kinds), level) << kinds << " kinds, level " << level;
      }
    }
}

TEST(ProgressionRules, IncomeDoublesPerLevel) {
  EXPECT_EQ(CreatureIncomeForLevel(0), 10.0);
  EXPECT_EQ(CreatureIncomeForLevel(1), 20.0);
  EXPECT_EQ(CreatureIncomeForLevel(10), 10240.0);
  // About 1.15e19 is past the range of a signed 64-bit integer, yet a double holds it exactly
  // because doubling changes only the exponent. That is why an exact comparison works.
  EXPECT_EQ(CreatureIncomeForLevel(60), 10.0 * std::pow(2.0, 60));
}

TEST_F(ProgressionFixture, KindsAreNumberedPerElementInFileOrder) {
  const auto& water = progression->progressionDictionary.at(ElementType::Water);
  ASSERT_EQ(water.size(), 5u);
  EXPECT_EQ(water[3].ID, 3);
  EXPECT_EQ(water[3].Name, "Water3 name");
  EXPECT_EQ(water[3].ModelTemplate, "Dragons/Water3");
  EXPECT_EQ(water[3].SpecialAttack, AttackType::Heavy);
  // 1001 leads to Grass1, the kind with index 1, although Grass has a single power level in the
  // asset.
  EXPECT_EQ(progression->GetObjectForLevel(1001, ElementType::Grass).Name, "Grass1 name");
  // Fire has no kinds but still has an empty entry; at() would throw if the key were missing.
  EXPECT_TRUE(progression->progressionDictionary.at(ElementType::Fire).empty());
}

TEST_F(ProgressionFixture, LevelsFollowEachElementsOwnSize) {
  // Water has 5 * 3 - 3 + 1 = 13 levels and Grass 2 * 1 - 1 + 1 = 2, so the same level can mean
  // different identifiers in different elements.
  EXPECT_EQ(progression->GetNumberOfLevels(ElementType::Water), 13);
  EXPECT_EQ(progression->GetNumberOfLevels(ElementType::Grass), 2);
  EXPECT_EQ(progression->GetIDFromLevel(9, ElementType::Water), 2001);
  EXPECT_EQ(progression->GetLevelFromID(2004, ElementType::Water), 12);
  EXPECT_EQ(BasicCreatureInfo(5, ElementType::Water).ID(), 1001);
  // A creature built from a kind alone is at power 0, where level and index are the same number.
  EXPECT_EQ(BasicCreatureInfo(progression->GetObjectForLevel(2, ElementType::Water)).Level, 2);
}

TEST_F(ProgressionFixture, ShownNamesCarryThePowerLevelPrefix) {
  // The prefix of power 0 is empty, and then no space may be left in front of the name.
  EXPECT_EQ(progression->GetShownName(3, ElementType::Water), "Water3 name");
  EXPECT_EQ(progression->GetShownName(2003, ElementType::Water), "Mythic Water3 name");
  EXPECT_EQ(progression->GetPrefix(1002), "Mighty");
}

// A stat is its base times one plus the kind's modifier, times 1.5 to the exponent, where 1.5 is
// one plus statScaling. 1.5^6 is 11.390625.
TEST_F(ProgressionFixture, BattleStatsUsePowerTimesKindsInTheExponent) {
  // Water2: attack modifier 0.2, defence 0.1, speed 0.5. Identifier 1002: exponent 2 + 1 * 5 - 1 = 6.
  EXPECT_FLOAT_EQ(progression->GetDPSForID(ElementType::Water, 1002), 10.0f * 1.2f * 11.390625f);
  EXPECT_FLOAT_EQ(progression->GetHPForID(ElementType::Water, 1002), 100.0f * 1.1f * 11.390625f);
  EXPECT_FLOAT_EQ(progression->GetSpeedForID(ElementType::Water, 1002), 0.5f);
  // The attack is the damage per second divided by the speed, so speed 0.5 doubles it.
  EXPECT_FLOAT_EQ(progression->GetAttackForID(ElementType::Water, 1002), 2.0f * 10.0f * 1.2f * 11.390625f);
  // Index 0: exponent -1.
  EXPECT_FLOAT_EQ(progression->GetDPSForID(ElementType::Water, 0), 10.0f / 1.5f);
}

TEST_F(ProgressionFixture, AssetHandsIconsAndColoursToDragonHelper) {
  EXPECT_EQ(ProgressionData::Instance(), progression);
  // The lists are indexed by the number of the element: Grass 0, Water 1, Fire 2, Wind 3.
  EXPECT_EQ(DragonHelper::GetBasicIconForElement(ElementType::Fire), "p2");
  EXPECT_EQ(DragonHelper::GetMedalIconForElement(ElementType::Wind), "m3");
  EXPECT_EQ(DragonHelper::GetColorForElement(ElementType::Water), (ColorRgba{0, 0, 1, 0.5f}));
}

TEST_F(ProgressionFixture, PowerLevelEntriesOutsideTheListAreAbsent) {
  // Stops the test on null, because the next line reads through the pointer.
  ASSERT_NE(progression->GetPowerLevelObject(1001, ElementType::Water), nullptr);
  EXPECT_EQ(progression->GetPowerLevelObject(1001, ElementType::Water)->backgroundEffect, "Test/Bg1");
  // Absent for two different reasons: Grass is listed but ends at power 0, and Fire has no entry
  // in the asset at all.
  EXPECT_EQ(progression->GetPowerLevelObject(1001, ElementType::Grass), nullptr);
  EXPECT_EQ(progression->GetPowerLevelObject(1, ElementType::Fire), nullptr);
}

TEST(ProgressionErrors, AnElementListedTwiceInThePowerLevels) {
  std::string asset = kAsset;
  // Turns the Grass entry into a second Water entry. The ten characters replaced run from the
  // brace to the digit, so the rest of the asset stays valid JSON.
  asset.replace(asset.find("{\"Type\": 0"), 10, "{\"Type\": 1");
  try {
    ProgressionData::ReadAsset(asset, "CreatureProgression.json");
    FAIL();
  } catch (const SerializationError& error) {
    EXPECT_STREQ(error.what(), "CreatureProgression.json: powerLevelProgressions[1].Type: Water is listed twice");
  }
}

TEST(ProgressionErrors, AKindOfAnElementThatDoesNotExist) {
  // ReadAsset returns the data by value, so the failing call below works on a local object.
  ProgressionData data = ProgressionData::ReadAsset(kAsset);
  ProgressionManagerData kinds = Kinds();
  // Elements are numbered 0 to 3, which makes 4 the first number without one. The entry changed is
  // the fifth, hence Dragons[4] in the message.
  kinds.Dragons[4].ElementID = 4;
  try {
    data.InitialiseDragons(kinds, "DragonData.json");
    FAIL();
  } catch (const SerializationError& error) {
    EXPECT_STREQ(error.what(), "DragonData.json: Dragons[4].ElementID: no element has the number 4");
  }
}

TEST(DragonHelperSpecialAttacks, LookupByAttackType) {
  testing_support::TestWorld world;
  // The entries are out of order and 1 is left out, so a lookup by position would give wrong
  // values, and asking for Normal must throw.
  const auto data = vorn::serialization::Serializer::Deserialize<SpecialAttackData>(
      R"({"SpecialAttacks":[{"AttackTypeID":2,"DamageModifier":7.5,"ChargeRate":8},
                            {"AttackTypeID":0,"DamageModifier":3,"ChargeRate":4}]})");
  DragonHelper::InitialiseSpecialAttackInfo(data);
  EXPECT_EQ(DragonHelper::GetSpecialDamage(AttackType::Heavy), 7.5f);
  EXPECT_EQ(DragonHelper::GetSpecialChargeRate(AttackType::Quick), 4.0f);
  EXPECT_THROW(DragonHelper::GetSpecialDamage(AttackType::Normal), std::out_of_range);
}

TEST(DragonHelperSpecialAttacks, DuplicateOrUnknownKeysAreErrors) {
  testing_support::TestWorld world;
  SpecialAttackData twice;
  // The values are the attack type, the damage modifier and the charge rate. The message must name
  // the second entry with type 1, not the first.
  twice.SpecialAttacks = {{1, 5, 6}, {1, 4, 4}};
  try {
    DragonHelper::InitialiseSpecialAttackInfo(twice, "SpecialAttackData.json");
    FAIL();
  } catch (const SerializationError& error) {
    EXPECT_STREQ(error.what(), "SpecialAttackData.json: SpecialAttacks[1].AttackTypeID: Normal is listed twice");
  }
  SpecialAttackData unknown;
  // The attack types used here end at 2, so 3 belongs to none.
  unknown.SpecialAttacks = {{3, 5, 6}};
  EXPECT_THROW(DragonHelper::InitialiseSpecialAttackInfo(unknown), SerializationError);
}

class DragonParticles : public ProgressionFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first, since the dragon looks up its effects in the progression data
    // loaded there.
    ProgressionFixture::SetUp();
    for (const char* path : {"Test/Fg1", "Test/Bg1"})
      engine::Resources::RegisterTemplate(path, [path](engine::GameObject* parent) {
        // The template makes an inactive object named after its path. Tests can find it by that
        // name, and an active one proves that Dragon switched it on.
        return engine::CreateGameObject(path, parent, false);
      });
    model = engine::CreateGameObject("Model");
    dragon = &model->AddComponent<Dragon>();
  }
  engine::GameObject* model = nullptr;
  Dragon* dragon = nullptr;
};

TEST_F(DragonParticles, BackgroundUnderTheHolderForegroundOnTheModel) {
  // 1003 is power 1, index 3, whose entry for Water names both a foreground and a background
  // effect.
  dragon->SetUpPowerLevelParticles(1003, ElementType::Water, true);
  engine::GameObject& holder = dragon->ParticleHolder();
  EXPECT_EQ(holder.parent(), model);
  EXPECT_NE(holder.FindChild("Test/Bg1"), nullptr);
  EXPECT_NE(model->FindChild("Test/Fg1"), nullptr);
  EXPECT_TRUE(holder.FindChild("Test/Bg1")->activeSelf());
}

TEST_F(DragonParticles, WithoutForegroundOnlyTheBackgroundIsMade) {
  dragon->SetUpPowerLevelParticles(1003, ElementType::Water, false);
  EXPECT_NE(dragon->ParticleHolder().FindChild("Test/Bg1"), nullptr);
  EXPECT_EQ(model->FindChild("Test/Fg1"), nullptr);
}

TEST_F(DragonParticles, FindsTheModelsAnimatorWhenCreated) {
  // Kept inactive until the child with the Animator and the Dragon are both in place, so that the
  // dragon finds the animator when it wakes.
  engine::GameObject* object = engine::CreateGameObject("Model2", nullptr, false);
  auto& animator = engine::CreateGameObject("Body", object)->AddComponent<engine::Animator>();
  auto& withAnimator = object->AddComponent<Dragon>();
  object->SetActive(true);
  EXPECT_EQ(withAnimator.anim.get(), &animator);
}

TEST_F(DragonParticles, EmptyOrUnregisteredEffectsMakeNothing) {
  dragon->SetUpPowerLevelParticles(3, ElementType::Water, true);     // power 0: both empty
  dragon->SetUpPowerLevelParticles(2001, ElementType::Water, true);  // "Test/Fg2" is not registered
  dragon->SetUpPowerLevelParticles(1001, ElementType::Grass, true);  // Grass has no power 1
  // None of the three calls may throw or leave an object behind, whether the path is empty, has no
  // template or the power level does not exist.
  EXPECT_EQ(dragon->ParticleHolder().childCount(), 0u);
  EXPECT_EQ(model->childCount(), 1u);  // the holder only
}

}  // namespace
}  // namespace brimvale
