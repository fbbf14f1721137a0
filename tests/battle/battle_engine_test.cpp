/*
 * Checks the element weakness table, then plays whole battles in simulated time. The TypeBalance
 * tests parse JSON and look up the word and damage factor for a pair of elements. The BattleRules
 * tests call Start, step the world past the opening, and read the outcome from the creatures, the
 * manager and the fixture's record of endings. The tutorial step decides who may attack, so where
 * it is set relative to the stepping matters. SpecialAttackPlaying is static and shared by both
 * sides.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/type_balance_info.h"
#include "battle_fixture.h"
#include "core/play_events.h"
#include "core/serialization/serialization_error.h"
#include "core/timer.h"
#include "economy/consumable_manager.h"
#include "economy/trinket.h"
#include "economy/trinket_manager.h"

namespace {

using namespace battle_testing;
using brimvale::Consumable;
using brimvale::TypeBalanceInfo;

constexpr const char* kBalance = R"({"typeWeaknesses": [
  {"Element": "Grass", "Weaknesses": ["Fire"]}, {"Element": "Water", "Weaknesses": ["Grass"]},
  {"Element": "Fire", "Weaknesses": ["Water"]}, {"Element": "Wind", "Weaknesses": []}]})";

TEST(TypeBalance, SpecialHitsShowTheirWordAndTheirFactor) {
  const TypeBalanceInfo balance = TypeBalanceInfo::Parse(kBalance, "type_balance.json");
  struct Case {
    ElementType defender, attacker;
    std::string word;
    float multiplier;
  };
  const Case cases[] = {
      {ElementType::Grass, ElementType::Fire, "SUPER!", 2.0f},  // the defender is weak to fire
      {ElementType::Fire, ElementType::Grass, "Weak", 0.5f},    // the attacker is weak to the defender
      {ElementType::Grass, ElementType::Grass, "Good", 1.0f},
      {ElementType::Wind, ElementType::Fire, "Good", 1.0f},
      {ElementType::Water, ElementType::Grass, "SUPER!", 2.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(brimvale::EnumToString(c.defender)) + " hit by " + brimvale::EnumToString(c.attacker));
    const auto effect = brimvale::EffectivenessOf(balance, c.defender, c.attacker);
    EXPECT_EQ(effect.word, c.word);
    EXPECT_EQ(effect.multiplier, c.multiplier);
  }
}

TEST(TypeBalance, AnElementListedTwiceIsAnErrorNamingTheFile) {
  const char* doubled = R"({"typeWeaknesses": [{"Element": "Fire", "Weaknesses": []},
                                                {"Element": "Fire", "Weaknesses": ["Water"]}]})";
  try {
    // The second Fire entry has index 1, so the error must point at typeWeaknesses[1].Element, and
    // the name passed as the second argument must reach the message.
    TypeBalanceInfo::Parse(doubled, "assets/config/type_balance.json");
    FAIL() << "a doubled element was accepted";
  } catch (const vorn::serialization::SerializationError& error) {
    EXPECT_NE(std::string(error.what()).find("assets/config/type_balance.json"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("typeWeaknesses[1].Element"), std::string::npos) << error.what();
  }
}

TEST(TypeBalance, TheShippedBalanceGivesEveryElementAWeakness) {
  const TypeBalanceInfo& shipped = TypeBalanceInfo::Shared();
  for (ElementType e : brimvale::EnumValues<ElementType>()) EXPECT_FALSE(shipped.GetWeaknesses(e).empty());
}

using BattleRules = BattleFixture;

TEST_F(BattleRules, NothingHappensBeforeTheCountdownEnds) {
  std::vector<std::string> shown;
  Start({3, ElementType::Grass}, {{3, ElementType::Water}});
  // Connecting after Start loses no text: Start runs a single frame, and the first number comes
  // only after the 3 s and 1.5 s that precede the countdown.
  auto sub = manager->OnCountdown.Connect([&](const std::string& text) { shown.push_back(text); });
  // FIGHT! fills the last countdown second, so at 8.4 s all four texts have been shown while the
  // battle is still inactive. The next 0.2 s crosses the 8.5 s mark.
  world.Step(kOpening - 0.1);
  EXPECT_FALSE(manager->BattleActive());
  EXPECT_EQ(Theirs().hp, Theirs().maxHP);
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "FIGHT!"}));
  world.Step(0.2);
  EXPECT_TRUE(manager->BattleActive());
  world.Step(0.2);
  EXPECT_LT(Theirs().hp, Theirs().maxHP) << "the first blow lands as soon as the fight begins";
}

TEST_F(BattleRules, TheClockRunningOutIsADrawAndItStopsWhilePaused) {
  // Two strong creatures after a weak one: nobody faints in the few seconds left.
  InTutorialStep("BattleComplete");
  Start({12, ElementType::Grass}, {{0, ElementType::Water}, {12, ElementType::Water}}, 6.0f);
  world.Step(kOpening);
  ASSERT_TRUE(manager->BattleActive());
  // Stepping frame by frame stops as soon as the continue screen appears, with time left on the 6
  // s clock. The limit of 600 frames, 10 s, turns a faint that never comes into a failure.
  ASSERT_TRUE([&] {
    for (int i = 0; i < 600 && !ContinueShown(); ++i) world.StepFrame();
    return ContinueShown();
  }()) << "the weak first creature faints";
  const float clock = manager->timer;
  // 20 s is longer than the whole 6 s clock, so a clock that ran on during the pause would end the
  // battle here.
  world.Step(20.0);
  EXPECT_EQ(manager->timer, clock) << "the clock stands still while paused";
  EXPECT_EQ(endings, 0);
  manager->ContinueMatch();
  world.Step(clock + 1.0);
  EXPECT_EQ(endings, 1);
  EXPECT_EQ(lastOutcome, BattleOutcome::Draw);
  EXPECT_EQ(brimvale::BattleInfo::Shared().result, BattleOutcome::Draw);
}

TEST_F(BattleRules, APlayerWithOneCreatureLosesAtOnceWhenItFaints) {
  Start({0, ElementType::Grass}, {{12, ElementType::Fire}});
  world.Step(kOpening + 30.0);
  EXPECT_EQ(lastOutcome, BattleOutcome::Loss);
  EXPECT_FALSE(ContinueShown());
  EXPECT_FALSE(manager->BattleActive());
}

TEST_F(BattleRules, AnEarlierFaintPausesUntilContinueAndTheLastOneWins) {
  Start({12, ElementType::Grass}, {{0, ElementType::Water}, {1, ElementType::Fire}});
  world.Step(kOpening + 5.0);
  ASSERT_TRUE(ContinueShown());
  EXPECT_EQ(endings, 0);
  EXPECT_FALSE(manager->BattleActive());
  // The index moves on at the faint and not at ContinueMatch. The second look, 3 s later, shows
  // that waiting does not move it further.
  EXPECT_EQ(ai->GetBattlerIndex(), 1);
  world.Step(3.0);
  EXPECT_EQ(ai->GetBattlerIndex(), 1);
  manager->ContinueMatch();
  EXPECT_FALSE(ContinueShown());
  EXPECT_EQ(Theirs().defenceType, ElementType::Fire);
  EXPECT_EQ(Theirs().hp, Theirs().maxHP) << "the next creature enters with full HP";
  world.Step(10.0);
  EXPECT_EQ(endings, 1);
  EXPECT_EQ(lastOutcome, BattleOutcome::Win);
}

TEST_F(BattleRules, EndBattleTakesEffectOnlyTheFirstTime) {
  std::vector<std::string> reported;
  // playEvents is declared after reported, so it is destroyed first and the handler's reference to
  // the vector stays valid. An event without an outcome would be recorded with nothing after the
  // colon and fail the comparison.
  const engine::Subscription playEvents = brimvale::PlayEvents::Raised().Connect(
      [&](const brimvale::PlayEvent& e) { reported.push_back(e.name + ":" + e.body.value("outcome", "")); });
  Start({3, ElementType::Grass}, {{3, ElementType::Water}});
  world.Step(kOpening + 0.1);
  // The argument names the winner, so the first call settles the battle as a win. The two later
  // calls must neither change that nor raise another event.
  manager->EndBattle(player);
  manager->EndBattle(nullptr);
  manager->EndBattle(ai);
  EXPECT_EQ(endings, 1);
  EXPECT_EQ(lastOutcome, BattleOutcome::Win);
  EXPECT_EQ(reported, (std::vector<std::string>{"battle_result:Win"})) << "one play event for the analytics";
}

TEST_F(BattleRules, TrinketsStrengthenOnlyThePlayersCreature) {
  // The trinket is equipped before Start because maximum HP is worked out while the battle is set
  // up. The assertion on CheckStat proves first that the trinket itself counts.
  auto& trinkets = Spawn<brimvale::TrinketManager>("Trinkets");
  brimvale::TrinketManagerData data;
  data.Trinkets = {{"hp", static_cast<int>(brimvale::TrinketModifier::MaxHP), 0.1f, "icon"}};
  trinkets.Initialise(data);
  trinkets.Trinkets()[0]->SetProgress(1, 0);
  trinkets.EquipTrinket(0, 0);
  ASSERT_FLOAT_EQ(trinkets.CheckStat(brimvale::TrinketModifier::MaxHP), 0.1f);
  Start({4, ElementType::Grass}, {{4, ElementType::Grass}});
  const float base = brimvale::ProgressionData::Instance()->GetHPForID(ElementType::Grass, 4);
  EXPECT_FLOAT_EQ(Mine().maxHP, base * 1.1f);
  EXPECT_FLOAT_EQ(Theirs().maxHP, base);
  // The label rounds up: a base of 105 would become 115.5 and show as 116 / 116.
  const int shown = static_cast<int>(std::ceil(base * 1.1f));
  EXPECT_EQ(player->hpLabel->text, std::to_string(shown) + " / " + std::to_string(shown));
}

TEST_F(BattleRules, NoAutomaticAttacksAndNoComputerSpecialDuringTheSpecialAttackStep) {
  InTutorialStep("SpecialAttack");
  Start({3, ElementType::Grass}, {{3, ElementType::Water}});
  world.Step(kOpening + 20.0);
  EXPECT_EQ(Mine().hp, Mine().maxHP);
  EXPECT_EQ(Theirs().hp, Theirs().maxHP);
  EXPECT_TRUE(Theirs().SpecialAttackReady());
  EXPECT_FALSE(BattleCreatureBehaviour::SpecialAttackPlaying);
}

TEST_F(BattleRules, TheComputerHoldsItsSpecialDuringTheBattleSteps) {
  for (const char* step : {"BattleStart", "BattleComplete"}) {
    SCOPED_TRACE(step);
    InTutorialStep(step);
    Start({12, ElementType::Grass}, {{12, ElementType::Water}});
    bool everPlayed = false;
    // 25 s of frames at 60 a second. The flag is sampled after each one because it drops again
    // when a special ends, so a single look afterwards could miss it.
    for (int i = 0; i < 60 * 25; ++i) {
      world.StepFrame();
      everPlayed = everPlayed || BattleCreatureBehaviour::SpecialAttackPlaying;
    }
    EXPECT_TRUE(Theirs().SpecialAttackReady());
    EXPECT_FALSE(everPlayed);
    EXPECT_LT(Mine().hp, Mine().maxHP) << "automatic attacks go on";
    // Start puts new objects in the fixture's pointers without removing the earlier manager, so
    // each pass destroys its own and steps a frame before the next battle is built.
    engine::Destroy(&manager->gameObject());
    world.StepFrame();
  }
}

TEST_F(BattleRules, WhileTheSpecialChargesInTheFirstBattleNoAutomaticBlowFinishesTheOpponent) {
  // Weaker than the player's dragon: without the hold it faints well before the special charges.
  InTutorialStep("BattleStart");
  Start({12, ElementType::Grass}, {{9, ElementType::Water}});
  world.Step(kOpening + 20.0);
  EXPECT_EQ(endings, 0) << "the battle waits for the special attack";
  EXPECT_GT(Theirs().hp, 0.0f);
  EXPECT_LT(Theirs().hp, Theirs().maxHP) << "blows that do not finish it still land";
  // Automatic blows stop in this step, so from here the win can only come from the special.
  // Setting it earlier would leave the opponent at full HP.
  InTutorialStep("SpecialAttack");
  ASSERT_TRUE(Mine().SpecialAttackReady());
  player->FireSpecialAttack();
  world.Step(4.0);
  EXPECT_EQ(lastOutcome, BattleOutcome::Win) << "the special attack finishes it";
}

TEST_F(BattleRules, WithoutTheTutorialTheComputerFiresItsSpecialSoonAfterItIsReady) {
  Start({12, ElementType::Grass}, {{12, ElementType::Fire}});
  world.Step(kOpening);
  bool played = false;
  for (int i = 0; i < 60 * 20 && !played; ++i) {
    world.StepFrame();
    played = BattleCreatureBehaviour::SpecialAttackPlaying;
  }
  EXPECT_TRUE(played);
}

TEST_F(BattleRules, APlayersSpecialHitsHardInItsElementAndRestartsTheCharge) {
  Start({4, ElementType::Fire}, {{4, ElementType::Grass}});
  InTutorialStep("SpecialAttack");  // keeps the automatic blows out of the sum
  // specialAttackRate is the charging time in seconds and counts from the start of the fight, so
  // the opening is added to it.
  world.Step(kOpening + Mine().specialAttackRate + 0.1);
  ASSERT_TRUE(Mine().SpecialAttackReady()) << Mine().specialAttackTimer << " active " << manager->BattleActive();
  player->FireSpecialAttack();
  EXPECT_TRUE(BattleCreatureBehaviour::SpecialAttackPlaying);
  EXPECT_FALSE(Mine().SpecialAttackReady());
  // The charge is spent at the moment of firing; the 4 s let the attack play to its end before the
  // HP is compared.
  world.Step(4.0);
  EXPECT_FALSE(BattleCreatureBehaviour::SpecialAttackPlaying);
  // The attack modifier scales three quarters of the damage and leaves one quarter fixed. An
  // atkMod of 2 gives 1.75, which the element doubles to 3.5 times the base damage.
  const float expected = Mine().specialAttackDamage * (0.75f * Mine().atkMod + 0.25f) * 2.0f;  // grass is weak to fire
  SCOPED_TRACE(testing::Message() << "damage " << Mine().specialAttackDamage << " atk " << Mine().atkMod);
  EXPECT_NEAR(Theirs().maxHP - Theirs().hp, expected, 0.01f);
}

TEST_F(BattleRules, ConsumablesAreRefusedWhileASpecialAttackPlays) {
  auto& consumables = Spawn<brimvale::ConsumableManager>("Consumables");
  consumables.Add(Consumable::Potion, 2);
  consumables.Add(Consumable::HPBoost, 1);
  Start({4, ElementType::Grass}, {{4, ElementType::Water}});
  world.Step(kOpening + Mine().specialAttackRate + 0.1);
  player->FireSpecialAttack();
  ASSERT_TRUE(BattleCreatureBehaviour::SpecialAttackPlaying);
  player->UseConsumable(Consumable::Potion);
  EXPECT_EQ(consumables.GetTotal(Consumable::Potion), 2) << "nothing is spent";
  world.Step(4.0);
  ASSERT_FALSE(BattleCreatureBehaviour::SpecialAttackPlaying);
  const float max = Mine().maxHP;
  player->UseConsumable(Consumable::HPBoost);
  EXPECT_EQ(Mine().maxHP, 2.0f * max);
  EXPECT_EQ(Mine().hp, Mine().maxHP);
  player->UseConsumable(Consumable::HPBoost);
  EXPECT_EQ(Mine().maxHP, 2.0f * max) << "none left";
  // The potion is accepted right after the boost because this test gives the player no
  // potionTimer; with one set, as in the next test, the cooldown would refuse it. Healing raises
  // the same flag as a special attack.
  player->UseConsumable(Consumable::Potion);
  EXPECT_EQ(consumables.GetTotal(Consumable::Potion), 1);
  EXPECT_TRUE(BattleCreatureBehaviour::SpecialAttackPlaying) << "the healing plays";
  world.Step(3.1);
  EXPECT_FALSE(BattleCreatureBehaviour::SpecialAttackPlaying);
}

TEST_F(BattleRules, ASecondConsumableWaitsOutTheCooldownWhichStandsStillWhilePaused) {
  auto& consumables = Spawn<brimvale::ConsumableManager>("Consumables");
  consumables.Add(Consumable::HPBoost, 2);
  consumables.Add(Consumable::SpecialBoost, 1);
  // A weak first creature faints soon and pauses the match; the tutorial step holds the
  // computer's special back.
  InTutorialStep("BattleComplete");
  Start({12, ElementType::Grass}, {{0, ElementType::Water}, {12, ElementType::Water}});
  // The timer can be attached only after Start, which creates the player, and it must be there
  // before the first item is used.
  player->potionTimer = &Spawn<brimvale::Timer>("PotionTimer");
  world.Step(kOpening);
  ASSERT_TRUE(manager->BattleActive());
  const float max = Mine().maxHP;
  EXPECT_TRUE(player->UseConsumable(Consumable::HPBoost));
  EXPECT_EQ(Mine().maxHP, 2.0f * max);
  EXPECT_TRUE(player->ConsumableCoolingDown());
  // Both kinds are tried because the wait belongs to the player and not to the item: an HPBoost
  // just used blocks a SpecialBoost too.
  for (Consumable second : {Consumable::HPBoost, Consumable::SpecialBoost}) {
    SCOPED_TRACE(brimvale::EnumToString(second));
    EXPECT_FALSE(player->UseConsumable(second));
  }
  EXPECT_EQ(Mine().maxHP, 2.0f * max) << "the refused boost did not stack";
  EXPECT_EQ(consumables.GetTotal(Consumable::HPBoost), 1) << "a refused item is not spent";
  EXPECT_EQ(consumables.GetTotal(Consumable::SpecialBoost), 1);

  ASSERT_TRUE([&] {
    for (int i = 0; i < 600 && !ContinueShown(); ++i) world.StepFrame();
    return ContinueShown();
  }());
  // This needs the first creature to faint before the cooldown is over; otherwise nothing would be
  // left to stand still. Three full cooldowns then pass in the pause.
  world.Step(3.0 * player->consumableCooldown);
  EXPECT_TRUE(player->ConsumableCoolingDown()) << "the wait stands still while the battle does";
  EXPECT_FALSE(player->UseConsumable(Consumable::SpecialBoost));

  manager->ContinueMatch();
  world.Step(player->consumableCooldown + 0.1);
  EXPECT_FALSE(player->ConsumableCoolingDown());
  const float rate = Mine().specialAttackRate;
  EXPECT_TRUE(player->UseConsumable(Consumable::SpecialBoost));
  // Half the rate means half the charging time, for example 5 s where it was 10 s.
  EXPECT_EQ(Mine().specialAttackRate, 0.5f * rate);
  EXPECT_TRUE(player->ConsumableCoolingDown()) << "each item used starts the wait again";
}

}  // namespace
