/*
 * Tests the battle energy manager through the time left until energy is full and the token count
 * that goes with it. The fixture sets five tokens at 600 seconds each, so an empty pool needs 3000
 * seconds, and a battle costs one token. The tests cover spending and refilling, the link to the
 * field, time away, scene changes, the token row and the popup that gives a token.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/screens/battle_energy_display.h"
#include "battle/battle_energy_manager.h"
#include "field/bonus_manager.h"
#include "economy/idle_time_manager.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "field/creature_behaviour_battle_link.h"
#include "support/test_world.h"
#include "ui/windows/ui_popup.h"

namespace {

using brimvale::BattleEnergyManager;

class EnergyTest : public ::testing::Test {
 protected:
  EnergyTest() {
    // Created inactive, so the three settings are in place before activation.
    auto* object = engine::CreateGameObject("BattleEnergy", nullptr, false);
    energy = &object->AddComponent<BattleEnergyManager>();
    energy->maxEnergy = 5;
    energy->singleEnergyRegenTime = 600;
    energy->startBattleEnergyCost = 1;
    object->SetActive(true);
    changes = energy->energyTotalChangedEvent.Connect([this](int n) { raised.push_back(n); });
  }
  // Declared first, so the world exists before the constructor body creates objects and outlives
  // the other members.
  testing_support::TestWorld world;
  BattleEnergyManager* energy = nullptr;
  std::vector<int> raised;
  // Declared after raised, so it is destroyed before the vector its handler writes to.
  engine::Subscription changes;
};

// The missing time is held between 0 and 3000. The tokens are five less the missing time in units
// of 600 seconds, rounded up: 450 seconds count as one missing token and leave 4.
TEST_F(EnergyTest, TokensFollowTheTimeToFullEnergy) {
  struct Case {
    const char* name;
    float startTime;
    float increment;
    float expectedTime;
    int expectedTokens;
    // The totals the increment should raise; a change of time that leaves the count alone raises
    // none.
    std::vector<int> events;
  };
  const Case cases[] = {
      {"a battle from full", 0, 600, 600, 4, {4}},
      {"a thousandth of a second missing is one token", 0, 0.001f, 0.001f, 4, {4}},
      {"partial refill keeps the count", 600, -150, 450, 4, {}},
      {"refill beyond full is lost", 450, -1800, 0, 5, {5}},
      {"a refill at full changes nothing", 0, -600, 0, 5, {}},
      {"spending at the bottom stays at the bottom", 3000, 600, 3000, 0, {}},
      {"a long absence restores everything once", 3000, -100000, 0, 5, {5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    energy->SetTimeToMaxEnergy(c.startTime);
    // Drops anything raised by setting the start time, so only the increment's events are
    // compared.
    raised.clear();
    energy->IncrementTimeToMaxEnergy(c.increment);
    EXPECT_FLOAT_EQ(energy->CurrentTimeToMaxEnergy(), c.expectedTime);
    EXPECT_EQ(energy->GetCurrentEnergyTotal(), c.expectedTokens);
    EXPECT_EQ(raised, c.events);
  }
}

TEST_F(EnergyTest, TheWorkedExample) {
  energy->UseEnergyForBattle();
  EXPECT_EQ(energy->GetCurrentEnergyTotal(), 4);
  EXPECT_EQ(energy->GetTimeToNextEnergyGain(), 600);
  world.Step(150);  // refills every frame on game time
  EXPECT_EQ(energy->GetCurrentEnergyTotal(), 4);
  // 150 of the 600 seconds have passed, leaving 450 and a fraction of 150 / 600 = 0.25. The
  // tolerances allow for time advancing in frames.
  EXPECT_NEAR(energy->GetTimeToNextEnergyGain(), 450, 1);
  EXPECT_NEAR(energy->GetFractionToNextEnergyGain(), 0.25f, 0.002f);
  // Three tokens are worth 1800 seconds, more than the 450 missing, and the excess is lost.
  energy->IncrementEnergy(3);  // the store's refill
  EXPECT_FLOAT_EQ(energy->CurrentTimeToMaxEnergy(), 0.0f);
  EXPECT_EQ(energy->GetCurrentEnergyTotal(), 5);
  EXPECT_EQ(energy->GetTimeToNextEnergyGain(), 0);
  // At full energy the fraction reads 1, not 0, although no time is left to wait.
  EXPECT_FLOAT_EQ(energy->GetFractionToNextEnergyGain(), 1.0f);
}

TEST_F(EnergyTest, BattlesNeedTheirCostAndTheFieldAsksThroughTheLink) {
  // Stops the test here if the manager has not set the link, before it is called below.
  ASSERT_TRUE(brimvale::CreatureBehaviourBattleLink::hasEnergyForBattle);
  // 3000 - 599 = 2401 seconds missing, just over four tokens' worth, so the first token is not
  // back yet.
  energy->SetTimeToMaxEnergy(energy->MaxRegenTime() - 599.0f);  // one token a second away, none there
  EXPECT_FALSE(energy->HasEnergyForBattle());
  EXPECT_FALSE(brimvale::CreatureBehaviourBattleLink::hasEnergyForBattle());
  // 2399 seconds missing is just under four tokens' worth, so one token is there, enough for a
  // battle.
  energy->IncrementTimeToMaxEnergy(-2.0f);
  EXPECT_TRUE(brimvale::CreatureBehaviourBattleLink::hasEnergyForBattle());
}

TEST_F(EnergyTest, TimeAwayRefillsAndASecondManagerGivesWay) {
  energy->SetTimeToMaxEnergy(1800);
  // 1200 seconds away come off the 1800 missing and leave 600.
  energy->OnRecoverFromIdle(1200.0);
  EXPECT_FLOAT_EQ(energy->CurrentTimeToMaxEnergy(), 600.0f);

  // Held in a Ref, which turns null once the object is destroyed; the last check, a frame later,
  // relies on that.
  engine::Ref<engine::GameObject> second = engine::CreateGameObject("BattleEnergy", nullptr, false);
  second->AddComponent<BattleEnergyManager>();
  second->SetActive(true);
  world.StepFrame();
  EXPECT_EQ(BattleEnergyManager::Instance(), energy);
  EXPECT_FALSE(second);
}

TEST_F(EnergyTest, ItSurvivesSceneChangesAndHearsTheTimeAwayOfEveryScene) {
  brimvale::IdleTimeManager::Initialize();
  world.RegisterScene(1, "Other", [](engine::Scene&) {});
  world.LoadScene(1);
  ASSERT_EQ(BattleEnergyManager::Instance(), energy);
  energy->SetTimeToMaxEnergy(1800);
  // Set by hand, to be picked up after the next scene load: 1800 - 600 = 1200. The tolerance of
  // 0.5 covers the 0.2 seconds stepped afterwards.
  brimvale::IdleTimeManager::TimeSinceAway = 600;
  world.LoadScene(1);
  world.Step(0.2);
  EXPECT_NEAR(energy->CurrentTimeToMaxEnergy(), 1200.0f, 0.5f);
}

TEST_F(EnergyTest, TheTokenRowCoversWhatIsMissing) {
  auto* canvas = engine::CreateGameObject("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  auto& display = brimvale::BattleEnergyDisplay::Build(canvas, 5);
  energy->SetTimeToMaxEnergy(1350);  // two tokens there, the third back in 150 s
  world.StepFrame();
  std::vector<float> fills;
  for (const auto& image : display.tokenTimers) fills.push_back(image->fillAmount());
  ASSERT_EQ(fills.size(), 5u);
  // Each fill is the share of that token still missing. 1350 seconds is 2.25 tokens, so the last
  // two are fully covered and the third by 0.25.
  EXPECT_FLOAT_EQ(fills[0], 0.0f);
  EXPECT_FLOAT_EQ(fills[1], 0.0f);
  EXPECT_NEAR(fills[2], 0.25f, 0.01f);
  EXPECT_FLOAT_EQ(fills[3], 1.0f);
  EXPECT_FLOAT_EQ(fills[4], 1.0f);
}

TEST_F(EnergyTest, TheOutOfTokensPopupOpensFromTheFieldAndItsButtonGivesAToken) {
  auto* canvas = engine::CreateGameObject("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  engine::Ref<engine::Component> freeToken;
  auto& popup = brimvale::BattleEnergyDisplay::BuildInsufficientEnergyPopup(canvas, 5, &freeToken);
  energy->insufficientEnergyScreen = &popup;
  auto* bonusObject = engine::CreateGameObject("Bonuses", nullptr, false);
  auto& bonuses = bonusObject->AddComponent<brimvale::BonusManager>();
  bonuses.BonusesSpawning = false;
  // Assigned while the bonus object is inactive, so the button is known before activation.
  bonuses.battleTokenButton = dynamic_cast<engine::ui::Button*>(freeToken.get());
  bonusObject->SetActive(true);
  world.StepFrame();

  // With the whole regeneration time missing there are no tokens, so the total of 1 below comes
  // from the click.
  energy->SetTimeToMaxEnergy(energy->MaxRegenTime());
  brimvale::CreatureBehaviourBattleLink::OnInsufficientEnergy.Invoke();
  ASSERT_TRUE(popup.gameObject().activeSelf());
  world.Click(*bonuses.battleTokenButton);
  EXPECT_EQ(energy->GetCurrentEnergyTotal(), 1);
  EXPECT_TRUE(energy->HasEnergyForBattle());
}

TEST(EnergySettings, TheShippedSettingsArePositiveWholeNumbers) {
  testing_support::TestWorld world;
  auto* object = engine::CreateGameObject("BattleEnergy", nullptr, false);
  auto& energy = object->AddComponent<BattleEnergyManager>();
  // An invalid value that LoadSettings has to replace for the checks below to pass.
  energy.maxEnergy = -1;
  energy.LoadSettings();
  EXPECT_GT(energy.maxEnergy, 0);
  EXPECT_GT(energy.singleEnergyRegenTime, 0);
  EXPECT_GT(energy.startBattleEnergyCost, 0);
  // A full pool must cover at least one battle, or none could ever start.
  EXPECT_LE(energy.startBattleEnergyCost, energy.maxEnergy);
}

}  // namespace
