#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "battle/battle_energy_manager.h"
#include "battle/battle_manager.h"
#include "battle/battler_behaviour.h"
#include "battle/battle_creature_behaviour.h"
#include "battle/league_manager.h"
#include "battle/screens/gold_battle_result_display.h"
#include "battle/screens/league_battle_result_display.h"
#include "core/object_finder.h"
#include "core/progression/progression_data.h"
#include "economy/idle_time_manager.h"
#include "economy/resource_manager.h"
#include "economy/screens/return_to_game_handler.h"
#include "core/stat_tracking.h"
#include "economy/upgrade_manager.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "field/creature_behaviour.h"
#include "field/screens/creature_unlock_ui.h"
#include "field/screens/element_unlock_screen.h"
#include "field/screens/introduction_behaviour.h"
#include "field/node.h"
#include "field/node_manager.h"
#include "field/tutorial_manager.h"
#include "platform/tamper_resistant_clock.h"
#include "scenes/field_hud_widgets.h"
#include "support/battle_hand.h"
#include "support/input_driver.h"
#include "support/test_world.h"
#include "ui/windows/ui_popup.h"
#include "ui/windows/ui_window.h"

namespace {

using brimvale::CreatureBehaviour;
using brimvale::ElementType;
using brimvale::FieldHudWidgets;
using brimvale::NodeManager;
using brimvale::Resource;
using brimvale::UpgradeType;

// The real game from its first frame, played only by taps and drags on what the screen shows.
class NewGameScenario : public ::testing::Test {
 protected:
  NewGameScenario() {
    // The device's clock runs with the game's own time, so that the test can let a night pass.
    platform::TamperResistantClock::SetShared(std::make_unique<platform::TamperResistantClock>(
        platform::TamperResistantClock::Sources{[this] { return kMorning + skipped + engine::Time::unscaledTime(); },
                                                [this] { return kUptime + skipped + engine::Time::unscaledTime(); },
                                                [] { return std::string("boot"); }},
        nullptr));
    world.BootGame();
    widgets = FieldHudWidgets::Find();
  }

  // Half past nine in the morning, local time, on a midsummer day.
  static constexpr double kMorning = 1'781'688'600.0;
  static constexpr double kUptime = 50'000.0;

  std::string Step() const {
    auto* tutorial = brimvale::TutorialManager::instance();
    return tutorial && tutorial->CurrentStep ? *tutorial->CurrentStep : "<none>";
  }
  static std::vector<CreatureBehaviour*> Creatures() { return NodeManager::Instance()->Creatures(); }
  static glm::vec2 ScreenOf(const engine::GameObject& object) {
    return testing_support::InputDriver::ScreenPointOf(object.transform().position());
  }
  static double Gold() { return brimvale::ResourceManager::Instance()->GetAmount(Resource::Gold); }
  // Steps until the condition holds; false after `seconds`.
  template <class Condition>
  bool WaitFor(Condition condition, double seconds) {
    for (double waited = 0.0; waited < seconds; waited += 0.25) {
      if (condition()) return true;
      world.Step(0.25);
    }
    return condition();
  }

  // Lets `seconds` of the device's time pass at once, as on a phone left aside.
  void SkipDeviceTime(double seconds) { skipped += seconds; }

  // Merges pairs of equal dragons by dragging, a few at a time, so the field grows as a player's would.
  void MergeWhatMatches(int merges) {
    for (int done = 0; done < merges; ++done) {
      CreatureBehaviour* from = nullptr;
      CreatureBehaviour* onto = nullptr;
      for (CreatureBehaviour* a : Creatures())
        for (CreatureBehaviour* b : Creatures())
          if (!from && a != b && !a->spawning && !b->spawning && a->CreatureID == b->CreatureID &&
              a->CreatureElement == b->CreatureElement)
            from = a, onto = b;
      if (!from) return;
      world.Drag(ScreenOf(from->gameObject()), ScreenOf(onto->GetNode()->gameObject()), 12);
      world.Step(1.5);
      // A first dragon of a new level is celebrated; the player closes the popup.
      auto* unlock = brimvale::ObjectFinder::FindObjectOfType<brimvale::CreatureUnlockUI>();
      if (unlock && unlock->display->gameObject().activeInHierarchy()) {
        world.Click(*unlock->continueButton);
        world.Step(0.5);
      }
    }
  }

  // The best dragon dropped on the battle zone, the fight fought through its buttons (the special
  // whenever it is charged, continue between the opponent's dragons), the result left by its
  // continue button. The outcome, or none when the battle did not start or end.
  std::optional<brimvale::BattleOutcome> FightFromTheField() {
    CreatureBehaviour* best = NodeManager::Instance()->GetHighestLevelCreature();
    if (!best) return Failed("no dragon on the field");
    world.Drag(ScreenOf(best->gameObject()), ScreenOf(*widgets->battleZone), 12);
    if (!WaitFor([] { return brimvale::BattleManager::Instance() != nullptr; }, 5.0)) return Failed("no battle started");
    auto* battle = brimvale::BattleManager::Instance();
    if (!testing_support::FightToTheEnd(world, *battle)) return Failed("the battle did not end");
    const auto outcome = battle->Outcome();
    world.Step(2.0);
    auto* result = brimvale::ObjectFinder::FindObjectOfType<brimvale::LeagueBattleResultDisplay>();
    if (!result) return Failed("no result screen");
    world.Click(*result->continueButton);
    if (!BackOnTheField()) return Failed("not back on the field");
    return outcome;
  }

  static std::optional<brimvale::BattleOutcome> Failed(const char* why) {
    ADD_FAILURE() << why;
    return std::nullopt;
  }

  bool BackOnTheField() {
    const bool back = WaitFor(
        [] { return NodeManager::Instance() != nullptr && brimvale::BattleManager::Instance() == nullptr; }, 6.0);
    world.Step(1.0);
    widgets = FieldHudWidgets::Find();
    return back && widgets;
  }

  bool GoldRushShown() const { return widgets->dailyBattleButton->gameObject().activeInHierarchy(); }

  testing_support::TestWorld world{11};
  FieldHudWidgets* widgets = nullptr;
  double skipped = 0.0;
};

TEST_F(NewGameScenario, FromTheSplashThroughTheTutorialTheFirstWinsASecondElementAndTheNextDaysGoldRush) {
  ASSERT_NE(widgets, nullptr);
  world.Step(6.0);  // the splash lifts

  // The introduction, page by page.
  const auto pages = brimvale::IntroductionBehaviour::ReadConfig().steps;
  ASSERT_EQ(pages.size(), 3u);
  auto* intro = widgets->introduction->GetComponent<brimvale::IntroductionBehaviour>();
  ASSERT_TRUE(widgets->introduction->activeInHierarchy());
  EXPECT_EQ(Step(), "ElementSelection");
  auto* screen = brimvale::ObjectFinder::FindObjectOfType<brimvale::ElementUnlockScreen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->IsShown()) << "the element choice waits for the introduction";
  for (std::size_t page = 0; page < pages.size(); ++page) {
    SCOPED_TRACE(page);
    EXPECT_EQ(intro->descriptionLabel->text, pages[page].description);
    world.Click(page % 2 == 0 ? *widgets->introOptionOne : *widgets->introOptionTwo);
    world.Step(0.3);
  }
  EXPECT_FALSE(widgets->introduction->activeInHierarchy());
  EXPECT_TRUE(brimvale::IntroductionBehaviour::IntroCompleted());

  // The chain opened the element choice; confirming needs a choice.
  ASSERT_TRUE(screen->IsShown());
  EXPECT_FALSE(screen->confirmButton->IsInteractable());
  world.Click(*screen->toggles[static_cast<std::size_t>(ElementType::Water)]);
  world.StepFrame();
  EXPECT_TRUE(screen->confirmButton->IsInteractable());
  world.Click(*screen->confirmButton);
  world.Step(0.5);
  EXPECT_FALSE(screen->IsShown());
  EXPECT_TRUE(brimvale::UpgradeManager::Instance()->IsElementUnlocked(ElementType::Water));
  EXPECT_TRUE(widgets->elementButtons[static_cast<std::size_t>(ElementType::Water)]->gameObject().activeInHierarchy());
  EXPECT_FALSE(widgets->elementButtons[static_cast<std::size_t>(ElementType::Fire)]->gameObject().activeInHierarchy());

  // The merging demo: the first dragon at once, a second one later, then the spawner waits.
  EXPECT_EQ(Step(), "MergingDemo");
  EXPECT_EQ(widgets->tutorialLabel->text, "Drag a dragon onto its twin to merge them!");
  EXPECT_TRUE(widgets->tutorialLabel->gameObject().activeInHierarchy());
  EXPECT_EQ(Creatures().size(), 1u);
  ASSERT_TRUE(WaitFor([] { return Creatures().size() == 2; }, 15.0));
  world.Step(12.0);
  EXPECT_EQ(Creatures().size(), 2u) << "the spawner pauses until the demo merge";
  EXPECT_EQ(NodeManager::Instance()->GetNode(16)->levelText->text, "1");

  CreatureBehaviour* first = Creatures()[0];
  CreatureBehaviour* second = Creatures()[1];
  world.Drag(ScreenOf(first->gameObject()), ScreenOf(second->GetNode()->gameObject()), 12);
  world.Step(0.5);
  ASSERT_EQ(Creatures().size(), 1u);
  EXPECT_EQ(Creatures()[0]->CreatureLevel(), 1);
  EXPECT_EQ(Creatures()[0]->GetNode()->levelText->text, "2");
  EXPECT_EQ(brimvale::StatTracking::Instance()->GetStat("MergesDone"), 1.0);

  // The first new dragon is celebrated; closing the popup moves the chain on.
  auto* unlock = brimvale::ObjectFinder::FindObjectOfType<brimvale::CreatureUnlockUI>();
  ASSERT_NE(unlock, nullptr);
  EXPECT_TRUE(unlock->display->gameObject().activeInHierarchy());
  EXPECT_EQ(Step(), "Unlock");
  world.Step(1.5);
  world.Click(*unlock->continueButton);
  world.Step(0.5);
  EXPECT_FALSE(unlock->display->gameObject().activeInHierarchy());
  EXPECT_EQ(Step(), "ShopOpen");
  EXPECT_TRUE(WaitFor([] { return Creatures().size() >= 2; }, 15.0)) << "the spawner runs again";

  // The top bar follows the gold; the shop opens from the bottom bar.
  ASSERT_TRUE(WaitFor([&] { return Gold() > 0.0; }, 5.0));
  EXPECT_EQ(widgets->goldLabel->text, brimvale::ResourceManager::CurrencyToString(Gold()));
  EXPECT_EQ(widgets->incomeLabel->text,
            brimvale::ResourceManager::CurrencyToString(
                brimvale::ResourceManager::Instance()->CurrentIncomePerSecond) + "/s");
  world.Click(*widgets->shopButton);
  world.Step(0.3);
  ASSERT_TRUE(widgets->upgradeShop->gameObject().activeInHierarchy());
  EXPECT_EQ(Step(), "UpgradePurchase");

  // Only the spawn-level upgrade can be bought during the purchase step, once it is affordable.
  const auto& water = widgets->upgradeButtons[static_cast<std::size_t>(ElementType::Water)];
  ASSERT_EQ(water.size(), 3u);
  auto* upgrades = brimvale::UpgradeManager::Instance();
  const double cost = upgrades->GetUpgradeCost(ElementType::Water, UpgradeType::SpawnLevel);
  ASSERT_TRUE(WaitFor([&] { return Gold() > cost + 1.0; }, 120.0)) << "gold " << Gold() << " cost " << cost;
  world.StepFrame();
  EXPECT_TRUE(water[0]->IsInteractable());
  EXPECT_FALSE(water[1]->IsInteractable());
  EXPECT_FALSE(water[2]->IsInteractable());
  const double before = Gold();
  world.Click(*water[0]);
  world.Step(0.2);
  EXPECT_EQ(upgrades->GetUpgrade(ElementType::Water, UpgradeType::SpawnLevel).Level(), 1);
  EXPECT_LT(Gold(), before - cost + 50.0);  // paid, give or take a few ticks of income
  EXPECT_EQ(brimvale::StatTracking::Instance()->GetStat("UpgradesPurchased"), 1.0);
  EXPECT_EQ(Step(), "BattleOpen");
  EXPECT_EQ(widgets->spawnLevelLabel->text, "2");

  world.Click(*widgets->upgradeShopClose);
  world.Step(0.3);
  EXPECT_FALSE(widgets->upgradeShop->gameObject().activeInHierarchy());

  // An hour away (what the saved stamp tells on return): a share of the income is offered.
  const double income = brimvale::ResourceManager::Instance()->CurrentIncomePerSecond;
  const double creaturesBefore = static_cast<double>(Creatures().size());
  brimvale::IdleTimeManager::OnRecoverFromIdle(platform::TamperResistantClock::ToLocal(
      platform::TamperResistantClock::Shared().NowSeconds() - 3600.0));
  world.Step(0.3);
  auto* away = brimvale::ObjectFinder::FindObjectOfType<brimvale::ReturnToGameHandler>();
  ASSERT_NE(away, nullptr);
  ASSERT_TRUE(away->returnToGameScreen->gameObject().activeInHierarchy());
  EXPECT_NEAR(away->claimAmount, income * 3600.0 / 20.0, income * 2.0);
  EXPECT_EQ(away->claimButtonLabel->text,
            "Claim <sprite=0>" + brimvale::ResourceManager::CurrencyToString(away->claimAmount * 2.0));
  EXPECT_GT(static_cast<double>(Creatures().size()), creaturesBefore) << "the spawner made up for the time away";
  const double offered = away->claimAmount * 2.0;
  const double goldBefore = Gold();
  world.Click(*away->claimButton);
  world.Step(0.2);
  EXPECT_FALSE(away->returnToGameScreen->gameObject().activeInHierarchy());
  EXPECT_NEAR(Gold() - goldBefore, offered, offered * 0.05 + income);

  // The first battle: the panel shows the opponent, the best dragon is dropped on the zone.
  ASSERT_TRUE(WaitFor([&] { return Step() == "BattleSelection"; }, 3.0)) << Step();
  ASSERT_TRUE(WaitFor([] { return !Creatures().empty(); }, 15.0));
  CreatureBehaviour* best = NodeManager::Instance()->GetHighestLevelCreature();
  ASSERT_NE(best, nullptr);
  world.Step(0.5);
  const int tokens = brimvale::BattleEnergyManager::Instance()->GetCurrentEnergyTotal();
  world.Drag(ScreenOf(best->gameObject()), ScreenOf(*widgets->battleZone), 12);
  ASSERT_TRUE(WaitFor([] { return brimvale::BattleManager::Instance() != nullptr; }, 5.0));
  EXPECT_EQ(brimvale::BattleEnergyManager::Instance()->GetCurrentEnergyTotal(), tokens - 1);
  EXPECT_EQ(Step(), "BattleStart");
  auto* battle = brimvale::BattleManager::Instance();
  auto* player = dynamic_cast<brimvale::PlayerBattlerBehaviour*>(battle->player.get());
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(battle->ai->nameLabel->text, "Sproutling");

  // The countdown, then the fight; once the special is charged the chain asks for it and the
  // automatic blows wait.
  ASSERT_TRUE(WaitFor([&] { return battle->BattleActive(); }, 10.0));
  ASSERT_TRUE(WaitFor([&] { return Step() == "SpecialAttack"; }, 15.0)) << Step();
  EXPECT_TRUE(player->specialAttackButton->IsInteractable());
  const float opponentHp = battle->ai->Creature()->hp;
  world.Step(2.0);
  EXPECT_EQ(battle->ai->Creature()->hp, opponentHp) << "no automatic attacks while the special is asked for";
  world.Click(*player->specialAttackButton);
  EXPECT_TRUE(brimvale::BattleCreatureBehaviour::SpecialAttackPlaying);
  EXPECT_EQ(Step(), "BattleComplete");
  ASSERT_TRUE(WaitFor([&] { return battle->Outcome().has_value(); }, 120.0));
  EXPECT_EQ(battle->Outcome(), brimvale::BattleOutcome::Win);

  // The result screen pays the tamer's reward and leaves for the field.
  auto* result = brimvale::ObjectFinder::FindObjectOfType<brimvale::LeagueBattleResultDisplay>();
  ASSERT_NE(result, nullptr);
  world.Step(2.0);
  const double goldBeforeLeaving = Gold();
  world.Click(*result->continueButton);
  ASSERT_TRUE(WaitFor([] { return NodeManager::Instance() != nullptr && brimvale::BattleManager::Instance() == nullptr; }, 5.0));
  world.Step(1.0);
  widgets = FieldHudWidgets::Find();
  EXPECT_EQ(Step(), "<none>") << "the tutorial is complete";
  EXPECT_TRUE(brimvale::TutorialManager::instance()->IsStepComplete("BattleComplete"));
  EXPECT_EQ(brimvale::StatTracking::Instance()->GetStat("BattlesWon"), 1.0);
  EXPECT_EQ(brimvale::leagues::LeagueManager::Instance()->CurrentRanking(), 8);
  EXPECT_GE(Gold(), goldBeforeLeaving) << "the reward was kept across the scene change";
  EXPECT_EQ(brimvale::leagues::LeagueManager::Instance()->GetNextBattle()->Name, "Granny Fernwick");

  // Two more wins climb two more places; the third win of all earns a second element.
  EXPECT_FALSE(GoldRushShown()) << "the gold rush needs two elements";
  for (int win = 2; win <= 3; ++win) {
    SCOPED_TRACE("win " + std::to_string(win));
    world.Step(40.0);
    MergeWhatMatches(6);
    ASSERT_EQ(FightFromTheField(), brimvale::BattleOutcome::Win);
    EXPECT_EQ(brimvale::StatTracking::Instance()->GetStat("BattlesWon"), static_cast<double>(win));
    EXPECT_EQ(brimvale::leagues::LeagueManager::Instance()->CurrentRanking(), 9 - win);
  }
  auto* choice = brimvale::ObjectFinder::FindObjectOfType<brimvale::ElementUnlockScreen>();
  ASSERT_TRUE(WaitFor([&] { return choice->IsShown(); }, 3.0)) << "the element choice comes back after the third win";
  EXPECT_FALSE(choice->toggles[static_cast<std::size_t>(ElementType::Water)]->IsInteractable()) << "already unlocked";
  world.Step(1.0);
  world.Click(*choice->toggles[static_cast<std::size_t>(ElementType::Fire)]);
  world.StepFrame();
  EXPECT_TRUE(choice->confirmButton->IsInteractable());
  world.Click(*choice->confirmButton);
  world.Step(0.5);
  EXPECT_FALSE(choice->IsShown());
  EXPECT_EQ(brimvale::UpgradeManager::Instance()->GetUnlockedElements().size(), 2u);
  EXPECT_TRUE(brimvale::UpgradeManager::Instance()->IsElementUnlocked(ElementType::Fire));
  EXPECT_TRUE(widgets->elementButtons[static_cast<std::size_t>(ElementType::Fire)]->gameObject().activeInHierarchy());

  // The next morning the gold rush is offered; the best dragon hits the chest for gold until the
  // clock runs out, and the tally pays it.
  SkipDeviceTime(24.0 * 3600.0);
  world.Step(1.5);  // the planner looks at the calendar on its slow tick
  ASSERT_TRUE(GoldRushShown());
  const double goldBeforeRush = Gold();
  world.Click(*widgets->dailyBattleButton);
  ASSERT_TRUE(WaitFor([] { return brimvale::BattleManager::Instance() != nullptr; }, 5.0));
  auto* rush = brimvale::BattleManager::Instance();
  ASSERT_TRUE(WaitFor([&] { return rush->Outcome().has_value(); }, 90.0));
  auto* tally = brimvale::ObjectFinder::FindObjectOfType<brimvale::GoldBattleResultDisplay>();
  ASSERT_NE(tally, nullptr);
  world.Step(6.0);
  EXPECT_GT(Gold(), goldBeforeRush) << "the chest paid hit by hit";
  world.Click(*tally->continueButton);
  ASSERT_TRUE(BackOnTheField());
  EXPECT_FALSE(GoldRushShown()) << "once a calendar day";
  EXPECT_EQ(brimvale::StatTracking::Instance()->GetStat("BattlesWon"), 3.0) << "the gold rush is no league battle";
  SkipDeviceTime(24.0 * 3600.0);
  world.Step(1.5);
  EXPECT_TRUE(GoldRushShown()) << "and again the next day";
}

}  // namespace
