/*
 * Runs the golden egg bonuses and the extra boosts from waiting to reward on a real field.
 * BonusTest wires a BonusManager to the spawner, automerger, chests, claim window and boost bar,
 * then feeds it small hand-picked data. An egg appears once nextSpawnTime is reached, a tap opens
 * the window, and a claim leads to the next wait, which for a timed boost starts when the boost
 * runs out. Some tests skip parts of this path by calling ClaimBonus, SetBoost or UpdateDisplay
 * directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "core/timer.h"
#include "field/screens/bonus_display.h"
#include "field/screens/boost_bar.h"
#include "field/bonus_manager.h"
#include "field/bonus_object.h"
#include "economy/loot_box_manager.h"
#include "engine/random.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "field/automerger.h"
#include "field/creature_spawner.h"
#include "field_fixture.h"

namespace {

using brimvale::BonusManager;
using brimvale::BonusType;
using brimvale::OptionalBonusType;
using brimvale::ElementType;
using field_testing::FieldFixture;

// Bonuses is indexed by BonusType, so the order of its rows matters. A row holds the reward
// without and with an ad, then the two durations in seconds: the level row gives +1 for 30 s or +2
// for 45 s. For gold the reward is seconds of income.
std::shared_ptr<brimvale::BonusManagerData> TestData() {
  auto data = std::make_shared<brimvale::BonusManagerData>();
  data->ShortWaitTime = 30;
  data->LongWaitTime = 120;
  data->MinGemEggGap = 3;
  data->Bonuses = {{"rate", 1, 2, 40, 60}, {"level", 1, 2, 30, 45}, {"gems", 5, 10, 0, 0}, {"gold", 60, 120, 0, 0},
                   {"chest", 0, 0, 0, 0}};
  data->ExtraBoosts = {{"income", 100}, {"merge", 50}};
  return data;
}

class BonusTest : public FieldFixture {
 protected:
  BonusTest() {
    canvas = engine::CreateGameObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    window = &brimvale::BonusDisplay::Build(canvas);
    upgrades->UnlockElement(ElementType::Fire, true);
    spawner = &AddSpawner();
    automerger = &Spawn<brimvale::Automerger>("Automerger");
    chests = &Spawn<brimvale::LootBoxManager>("Chests", [](brimvale::LootBoxManager& m) {
      brimvale::ChestData data;
      data.Chests.push_back({"Test Chest", 10, 1, 1, "", "ChestSmall"});
      m.Initialise(data);
    });
    // Starts inactive so that the references, the timer and the window's listener are in place
    // before SetActive(true) lets the manager run.
    engine::GameObject* object = engine::CreateGameObject("Bonuses", nullptr, false);
    bonuses = &object->AddComponent<BonusManager>();
    bonuses->spawner = spawner;
    bonuses->automerger = automerger;
    bonuses->chestManager = chests;
    window->ListenTo(*bonuses);
    auto* timerObject = engine::CreateGameObject("BonusTimer", canvas);
    bonuses->bonusTimer = &timerObject->AddComponent<brimvale::Timer>();
    bonuses->bonusIcons = {"rate", "unused", "level small", "level big"};
    boostBar = brimvale::BoostBar::Build(canvas, {}, *bonuses);
    object->SetActive(true);
    bonuses->Initialise(TestData());
    world.StepFrame();
  }
  // Real seconds pass until an egg is on the field.
  brimvale::BonusObject& WaitForEgg() {
    // Gives up after 600 * 0.5 = 300 s, well past the long wait of 120 s. The egg may already be
    // up to half a second old on return.
    for (int i = 0; i < 600 && !bonuses->currentBonusObject; ++i) world.Step(0.5);
    EXPECT_TRUE(bonuses->currentBonusObject);
    return *bonuses->currentBonusObject;
  }
  // nextSpawnTime is a point on the real-time clock, so the result turns negative once an egg is
  // overdue.
  float WaitLeft() const { return bonuses->nextSpawnTime - static_cast<float>(engine::Time::realtimeSinceStartup()); }
  bool WindowOpen() const { return window->gameObject().activeSelf(); }
  void TapEgg(brimvale::BonusObject& egg) {
    world.Step(0.6);  // grown in
    world.input().Click(ScreenOf(egg.gameObject()));
    world.StepFrame();
  }

  engine::GameObject* canvas = nullptr;
  brimvale::BonusDisplay* window = nullptr;
  brimvale::BoostBar::Parts boostBar;
  brimvale::CreatureSpawner* spawner = nullptr;
  brimvale::Automerger* automerger = nullptr;
  brimvale::LootBoxManager* chests = nullptr;
  BonusManager* bonuses = nullptr;
};

TEST_F(BonusTest, DrawsNeverRepeatATypeAndKeepTheGemGap) {
  for (std::uint64_t seed : {1u, 7u, 42u, 2024u}) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(seed);
    // Both values outlive a draw, and the gem count is static, so they are put back for each seed.
    BonusManager::countUntilNextGemBonus = 0;
    bonuses->lastSpawned = BonusType::SpawnRate;
    std::map<BonusType, int> seen;
    // Starts high so that the first gem egg passes whenever it comes. Afterwards it counts the
    // draws between two gem eggs: Gems, Gold, Chest, Gold, Gems reaches 3 and is just allowed.
    int sinceGem = 1000;
    for (int draw = 0; draw < 2000; ++draw) {
      const BonusType previous = bonuses->lastSpawned;
      const BonusType type = bonuses->ChooseBonusType();
      bonuses->lastSpawned = type;
      ASSERT_NE(type, previous) << "draw " << draw;
      if (type == BonusType::Gems) {
        ASSERT_GE(sinceGem, 3) << "draw " << draw;
        sinceGem = 0;
      } else {
        ++sinceGem;
      }
      ++seen[type];
    }
    EXPECT_EQ(seen.size(), 5u);  // every type turns up
  }
}

TEST_F(BonusTest, EggsComeAfterTheShortWaitAndTheFirstIsNeverASpawnRateBoost) {
  EXPECT_NEAR(WaitLeft(), 30, 0.1);
  auto& egg = WaitForEgg();
  EXPECT_NE(bonuses->lastSpawned, BonusType::SpawnRate);
  EXPECT_TRUE(bonuses->ActiveBonus());
  EXPECT_TRUE(bonuses->BonusReady());
  ASSERT_TRUE(egg.CurrentNode);
  EXPECT_EQ(egg.CurrentNode->GetCurrentBonus(), &egg);
  EXPECT_TRUE(egg.labelText == "Super Boost" || egg.labelText == "Free Boost");
  world.Step(60);  // an offer never times out, and no second one comes
  EXPECT_EQ(bonuses->currentBonusObject.get(), &egg);
}

TEST_F(BonusTest, AFullFieldPutsTheEggOffByTenSeconds) {
  for (int id = 0; id < 20; ++id) nodes->SpawnCreature(Id(0, ElementType::Fire), id, ElementType::Fire);
  spawner->running = false;
  world.Step(31);
  EXPECT_FALSE(bonuses->currentBonusObject);
  // The egg falls due at 30 s, finds no free node and is moved to 40 s; at 31 s that leaves 9.
  EXPECT_NEAR(WaitLeft(), 9, 0.2);
}

TEST_F(BonusTest, TappingTheEggOpensTheClaimWindowWithItsTexts) {
  struct Case {
    BonusType type;
    const char* name;
    const char* description;
    const char* button;
  };
  resources->CurrentIncomePerSecond = 10;
  const Case cases[] = {
      {BonusType::SpawnRate, "Spawn Boost", "Claim your speed boost", "x3 for 60s"},
      {BonusType::SpawnLevel, "Spawn Boost", "Claim your level boost", "+2 for 45s"},
      {BonusType::Gems, "Gem Stash", "Claim your Gem Stash", "<sprite=1>10"},
      {BonusType::Gold, "Gold Galore", "Claim your gold hoard", "<sprite=0>1.2k"},
      {BonusType::Chest, "Trinket Chest", "Claim your trinket chest", "Basic Chest"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Shows a row without needing an egg. The button texts use the values with an ad: the rate
    // reward 2 on top of 1 reads x3, and 120 s at an income of 10 is 1200, written 1.2k.
    window->UpdateDisplay(c.type, bonuses->bonusManagerData->Bonuses[static_cast<std::size_t>(c.type)]);
    EXPECT_EQ(window->nameLabel->text, c.name);
    EXPECT_EQ(window->descriptionLabel->text, c.description);
    EXPECT_EQ(window->adButtonText->text, c.button);
    EXPECT_FALSE(window->noAdButton->gameObject().activeSelf());
    EXPECT_TRUE(window->adButton->interactable);
  }
  auto& egg = WaitForEgg();
  TapEgg(egg);
  EXPECT_TRUE(WindowOpen());
  EXPECT_EQ(window->displaying, bonuses->lastSpawned);
}

TEST_F(BonusTest, ClaimingEachKindGivesItsReward) {
  // Leaves one trinket in the list, so all 10 chest pieces must land on it, and its Earnings boost
  // of zero keeps the gold sums unchanged.
  trinkets->Initialise({});
  SetTrinkets({{brimvale::TrinketModifier::Earnings, 0.0f}});
  resources->CurrentIncomePerSecond = 10;
  struct Case {
    BonusType type;
    double gems;
    double gold;
    int chestPieces;
    float wait;
  };
  const Case cases[] = {
      {BonusType::Gems, 10, 0, 0, 120},
      {BonusType::Gold, 0, 1200, 0, 120},
      {BonusType::Chest, 0, 0, 10, 120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(brimvale::EnumToString(c.type));
    const double gems = resources->GetAmount(brimvale::Resource::Gems);
    const double gold = resources->GetAmount(brimvale::Resource::Gold);
    const int xp = trinkets->Trinkets()[0]->XP;
    const double cracked = stats->GetStat("GoldenEggsCracked");
    // No egg is on the field here: the claim alone pays, counts as cracked and sets the long wait.
    bonuses->ClaimBonus(c.type, true);
    EXPECT_DOUBLE_EQ(resources->GetAmount(brimvale::Resource::Gems) - gems, c.gems);
    EXPECT_NEAR(resources->GetAmount(brimvale::Resource::Gold) - gold, c.gold, 30);  // plus a frame's income
    EXPECT_EQ(trinkets->Trinkets()[0]->XP - xp, c.chestPieces);
    EXPECT_EQ(stats->GetStat("GoldenEggsCracked") - cracked, 1);
    EXPECT_FALSE(bonuses->ActiveBonus());
    EXPECT_NEAR(WaitLeft(), c.wait, 0.1);
  }
}

TEST_F(BonusTest, ASpawnRateBoostAddsItsRewardAndTakesExactlyThatBackWhenItEnds) {
  // Held as a Ref because the egg is destroyed during the test; the Ref then reads as false
  // instead of dangling.
  engine::Ref<brimvale::BonusObject> egg = &WaitForEgg();
  TapEgg(*egg);
  bonuses->ClaimBonus(BonusType::SpawnRate, true);
  EXPECT_FALSE(WindowOpen());
  EXPECT_FLOAT_EQ(spawner->RateMultiplier(), 3.0f);
  EXPECT_EQ(bonuses->ActiveBonusType, BonusType::SpawnRate);
  EXPECT_TRUE(bonuses->AdWatched());
  world.Step(1);
  EXPECT_FALSE(egg);  // vanished
  // 60.5 s after the claim the 60 s boost has been over for about half a second, hence the
  // tolerance of 0.6 on the new 30 s wait.
  world.Step(59.5);
  EXPECT_FLOAT_EQ(spawner->RateMultiplier(), 1.0f);
  EXPECT_FALSE(bonuses->ActiveBonusType.has_value());
  EXPECT_FALSE(bonuses->ActiveBonus());
  EXPECT_NEAR(WaitLeft(), 30, 0.6);
}

TEST_F(BonusTest, ARestoredSmallSpawnLevelBoostWaitsTheLongWaitAfterItEnds) {
  // The last argument picks the variant without an ad: +1 for 30 s. With 20 s already run,
  // stepping 10.5 s ends it and leaves about 119.5 s of the long wait.
  bonuses->SetBoost(static_cast<int>(BonusType::SpawnLevel), 20.0f, false);
  EXPECT_EQ(spawner->LevelBoost(), 1);
  EXPECT_FLOAT_EQ(bonuses->BonusTimer()->GetProgress(), 20.0f);
  world.Step(10.5);  // 30 s long, 20 already run
  EXPECT_EQ(spawner->LevelBoost(), 0);
  EXPECT_NEAR(WaitLeft(), 120, 0.6);

  bonuses->SetBoost(-1, 5.0f, true);  // nothing was running
  bonuses->SetBoost(static_cast<int>(BonusType::Gems), 5.0f, true);  // not a boost: not paid again
  EXPECT_FALSE(bonuses->ActiveBonus());
  EXPECT_DOUBLE_EQ(resources->GetAmount(brimvale::Resource::Gems), 0);
}

TEST_F(BonusTest, ClosingAChestOfferRemovesTheEggOtherOffersStay) {
  for (BonusType type : {BonusType::Gold, BonusType::Chest}) {
    SCOPED_TRACE(brimvale::EnumToString(type));
    // A draw never repeats lastSpawned, so starting from the other type keeps the wanted one
    // possible. The loop removes the egg, gives it a second to vanish, makes the next one due at
    // once and repeats until the wanted type comes up.
    bonuses->lastSpawned = type == BonusType::Chest ? BonusType::Gold : BonusType::Chest;
    engine::Random::InitState(3);
    do {
      bonuses->DespawnCurrentBonus();
      world.Step(1);
      bonuses->nextSpawnTime = 0;
      world.StepFrame();
    } while (bonuses->lastSpawned != type);
    auto& egg = *bonuses->currentBonusObject;
    TapEgg(egg);
    ASSERT_TRUE(WindowOpen());
    world.Click(*window->closeButton);
    EXPECT_FALSE(WindowOpen());
    world.Step(1);
    // Closing a chest offer ends the bonus: the short wait starts, and a second later about 29 s
    // are left. A gold egg stays on its node, still ready.
    if (type == BonusType::Chest) {
      EXPECT_FALSE(bonuses->currentBonusObject);
      EXPECT_FALSE(bonuses->ActiveBonus());
      EXPECT_NEAR(WaitLeft(), 30, 1.1);
    } else {
      EXPECT_EQ(bonuses->currentBonusObject.get(), &egg);
      EXPECT_TRUE(bonuses->BonusReady());
    }
  }
}

TEST_F(BonusTest, BothExtraBoostsRunTogetherAndTheMarkerWaitsForBoth) {
  ASSERT_TRUE(boostBar.readyMarker->activeSelf());
  // Buttons follow the order of ExtraBoosts: 0 is the income boost of 100 s, 1 the automerge of 50
  // s.
  world.Click(*boostBar.activateButtons[0]);
  world.Click(*boostBar.activateButtons[1]);
  world.StepFrame();
  EXPECT_EQ(bonuses->activeBoostCount, 2);
  EXPECT_TRUE(automerger->running);
  EXPECT_FLOAT_EQ(resources->IncomeMultiplier(), 2.0f);
  EXPECT_FALSE(boostBar.activateButtons[0]->gameObject().activeSelf());
  EXPECT_FALSE(boostBar.readyMarker->activeSelf());
  EXPECT_EQ(stats->GetStat("BoostsActivated"), 2);

  bonuses->ActivateExtraBoost(OptionalBonusType::GenerationMultiplier);  // already on: ignored
  EXPECT_EQ(bonuses->activeBoostCount, 2);

  // The boosts end on their own clocks. At 51 s one is still counted, so the marker stays hidden;
  // at 101 s both are over and it returns.
  world.Step(51);  // automerge ends
  EXPECT_FALSE(automerger->running);
  EXPECT_EQ(bonuses->activeBoostCount, 1);
  EXPECT_FALSE(boostBar.readyMarker->activeSelf());
  world.Step(50);
  EXPECT_EQ(bonuses->activeBoostCount, 0);
  EXPECT_FLOAT_EQ(resources->IncomeMultiplier(), 1.0f);
  EXPECT_TRUE(boostBar.readyMarker->activeSelf());
  EXPECT_TRUE(boostBar.activateButtons[0]->gameObject().activeSelf());
}

TEST_F(BonusTest, ARestoredExtraBoostKeepsItsProgress) {
  // 40 of the 50 s have run, so 10 remain and stepping 10.5 s ends the boost.
  bonuses->SetExtraBoost(OptionalBonusType::Automerge, 40.0f);
  EXPECT_TRUE(automerger->running);
  world.Step(10.5);
  EXPECT_FALSE(automerger->running);
}

}  // namespace
