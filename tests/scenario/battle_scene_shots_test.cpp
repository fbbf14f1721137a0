/*
 * Plays battles on the real game and saves pictures at chosen moments, checking outcomes along the
 * way. A test first fills the shared battle info, then changes scene and steps the world until the
 * new battle manager exists. From there it waits on conditions where the length of a phase may
 * vary, and steps fixed times where a picture needs a certain point of an animation. The pictures
 * are not compared with anything; only the checks on state, layout and log can fail a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "battle/battle_chest_behaviour.h"
#include "battle/battle_creature_behaviour.h"
#include "battle/battle_info.h"
#include "battle/battle_manager.h"
#include "battle/battler_behaviour.h"
#include "battle/battle_planner.h"
#include "battle/league_manager.h"
#include "battle/screens/consumable_cooldown_display.h"
#include "battle/screens/gold_battle_potential_output_text.h"
#include "economy/consumable_manager.h"
#include "economy/screens/consumable_dependent_selectable.h"
#include "engine/ui/selectable.h"
#include "battle/tamer_lookup.h"
#include "core/progression/progression_data.h"
#include "core/object_finder.h"
#include "economy/upgrade_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "field/screens/element_unlock_screen.h"
#include "field/screens/introduction_behaviour.h"
#include "scenes/field_hud_widgets.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "core/game_manager.h"
#include "engine/sdl_renderer.h"
#include "support/shot_path.h"
#include "support/test_world.h"
#include "ui/audio/audio_manager.h"

namespace {

using brimvale::BattleCreatureBehaviour;
using brimvale::BattleManager;
using brimvale::ElementType;

// The two battle scenes at each phase, drawn offscreen for a person to look at. Set
// BRIMVALE_BATTLE_SHOTS to a folder to keep the pictures.
class BattleSceneShots : public ::testing::Test {
 protected:
  // A constructor cannot use a fatal assertion, so each test checks the renderer itself before
  // drawing. The six seconds let the start of the game pass before a test acts.
  BattleSceneShots() : renderer(engine::SdlRenderer::Offscreen(540, 960)) {
    world.BootGame();
    world.Step(6.0);
  }

  // Draws the world as it stands without advancing time, so two shots in a row show the same
  // moment. A failed save is reported under its name and the test goes on.
  void Shoot(const std::string& name) {
    renderer->RenderFrame();
    EXPECT_TRUE(renderer->SaveScreenshot(testing_support::ShotPath("BRIMVALE_BATTLE_SHOTS", world.dataDir(), name).string())) << name;
  }
  // The loop ends as soon as any battle manager exists. Called while an old battle is still up, it
  // would return at once with that one, so the old scene must be gone first.
  void EnterScene(int buildIndex) {
    brimvale::GameManager::Instance()->ChangeScene(buildIndex);
    for (int i = 0; i < 600 && !BattleManager::Instance(); ++i) world.StepFrame();
    ASSERT_NE(BattleManager::Instance(), nullptr);
  }
  template <class Condition>
  bool WaitFor(Condition condition, double seconds) {
    // Time is counted in frames of a sixtieth of a second, so 5.0 seconds allow about 300 frames.
    // Time the condition itself steps is not counted.
    for (double waited = 0.0; waited < seconds && !condition(); waited += 1.0 / 60.0) world.StepFrame();
    // The condition runs once more here even after it has already held, so it must still hold on a
    // second call and bear any side effects being repeated.
    return condition();
  }

  // Declared before the renderer, so the world is built first and destroyed last.
  testing_support::TestWorld world{4};
  std::unique_ptr<engine::SdlRenderer> renderer;
};

TEST_F(BattleSceneShots, ALeagueBattleFromCountdownToResult) {
  ASSERT_NE(renderer, nullptr);
  auto& info = brimvale::BattleInfo::Shared();
  info.opponentInfo = *brimvale::TamerLookup::Instance().FindTamerForID("Bronze2");
  // Two levels above the tamer's best: the fight lasts past the first special and is won.
  int top = 0;
  // With dragons of levels 1 and 3 the top is 3, and the player's creature gets level 5.
  for (const auto& dragon : info.opponentInfo.Dragons) top = std::max(top, dragon.Level);
  info.playerCreature = {top + 2, ElementType::Fire};
  EnterScene(1);
  BattleManager* manager = BattleManager::Instance();
  world.Step(5.2);
  Shoot("b01_countdown");
  ASSERT_TRUE(WaitFor([&] { return manager->BattleActive(); }, 6.0));
  world.Step(1.2);
  Shoot("b02_mid_fight");
  auto* player = dynamic_cast<brimvale::PlayerBattlerBehaviour*>(manager->player.get());
  // A boost through its button, and the wait it starts on every consumable button.
  brimvale::ConsumableManager::Instance()->Add(brimvale::Consumable::HPBoost, 1);
  world.StepFrame();
  auto* boost = brimvale::ObjectFinder::FindObjectOfType<brimvale::ConsumableCooldownDisplay>()->slots[1].button.get();
  world.Click(*boost->selectable);
  world.Step(0.8);
  EXPECT_TRUE(player->ConsumableCoolingDown()) << "the boost was used";
  Shoot("b02b_boost_cooldown");
  // The continue screen can come up more than once in a fight; the flag keeps the picture to the
  // first time.
  bool continueShot = false;
  // Called from inside the wait conditions, since a fight paused on this screen would otherwise
  // stand until the wait ran out. It steps the world itself for the one second before the picture.
  auto continueWhenPaused = [&] {
    if (!manager->continueScreen->activeSelf()) return;
    if (!continueShot) {
      world.Step(1.0);  // the panel comes in after the faint
      Shoot("b05_continue_screen");
    }
    continueShot = true;
    manager->ContinueMatch();
  };
  // The special must be ready and no other special playing, so the next shot shows the fight and
  // not an attack's animation. The message gives the state to look at if twenty seconds were not
  // enough.
  ASSERT_TRUE(WaitFor([&] {
    continueWhenPaused();
    return player->Creature()->SpecialAttackReady() && !BattleCreatureBehaviour::SpecialAttackPlaying;
  }, 20.0))
      << player->Creature()->specialAttackTimer << " playing " << BattleCreatureBehaviour::SpecialAttackPlaying
      << " active " << manager->BattleActive() << " hp " << player->Creature()->hp;
  Shoot("b03_special_ready");
  player->FireSpecialAttack();
  world.Step(1.6);
  Shoot("b04_special_attack");
  ASSERT_TRUE(WaitFor([&] {
    continueWhenPaused();
    return manager->Outcome().has_value();
  }, 120.0));
  ASSERT_EQ(manager->Outcome(), brimvale::BattleOutcome::Win);
  // The steps add up from the moment the outcome is known: the banner at 1.25 seconds, the flying
  // rewards at 2.1 and the settled result at 5.1.
  world.Step(1.25);
  Shoot("b06_win_banner_entering");
  world.Step(0.85);
  Shoot("b07_rewards_flying");
  world.Step(3.0);
  Shoot("b08_win");
  // Every sound the battle asked for on the way is one the game has.
  ASSERT_NE(vorn::ui::AudioManager::Instance(), nullptr);
  EXPECT_FALSE(world.LogContains("Could not find clip")) << "a battle sound id names no sound";
}

TEST_F(BattleSceneShots, ALossAndADraw) {
  ASSERT_NE(renderer, nullptr);
  auto& info = brimvale::BattleInfo::Shared();
  struct Case {
    const char* name;
    int playerLevel;
    int opponentLevel;
  };
  // Levels 0 against 14 give a loss by faint; 14 against 14 are strong enough to both outlast the
  // shortened clock, which gives the draw.
  for (const Case& c : {Case{"b09_loss", 0, 14}, Case{"b10_draw", 14, 14}}) {
    SCOPED_TRACE(c.name);
    info.playerCreature = {c.playerLevel, ElementType::Grass};
    info.opponentInfo = {"Queen Aurelia of the Peaks", {{c.opponentLevel, ElementType::Wind}}, {}};
    // Back to the field first, so the next arena is a new one.
    brimvale::GameManager::Instance()->ChangeScene(0);
    // Waits for the old manager to go, as entering the arena would otherwise pick it up. In the
    // first round the field is already showing, so this holds at once.
    ASSERT_TRUE(WaitFor([] { return BattleManager::Instance() == nullptr; }, 5.0));
    world.Step(2.0);  // the field uncovers before the next change is taken
    EnterScene(1);
    BattleManager* manager = BattleManager::Instance();
    ASSERT_TRUE(WaitFor([&] { return manager->BattleActive(); }, 12.0));
    // A short clock, so the strong pair runs it out.
    manager->timer = std::min(manager->timer, 1.5f);
    ASSERT_TRUE(WaitFor([&] { return manager->Outcome().has_value(); }, 30.0));
    // Only the loss has a faint to show, and it is taken right as the outcome appears, before any
    // more time is stepped.
    if (std::string(c.name) == "b09_loss") {
      EXPECT_EQ(manager->Outcome(), brimvale::BattleOutcome::Loss);
      Shoot("b09a_faint");
    } else {
      EXPECT_EQ(manager->Outcome(), brimvale::BattleOutcome::Draw);
    }
    world.Step(1.2);
    Shoot(std::string(c.name) + "_entering");
    world.Step(2.0);
    Shoot(c.name);
  }
}

TEST_F(BattleSceneShots, APromotionAtTheTopOfTheLeague) {
  ASSERT_NE(renderer, nullptr);
  auto* ladder = brimvale::leagues::LeagueManager::Instance();
  // The ladder position is set before the next battle is asked for, so the opponent below is the
  // one that belongs to that position.
  ladder->SetLeagueInfo(ladder->CurrentLeagueID(), 1);
  auto& info = brimvale::BattleInfo::Shared();
  // The element's strongest dragon, whatever the shipped line-ups ask of it.
  info.playerCreature = {brimvale::ProgressionData::Instance()->GetNumberOfLevels(ElementType::Fire) - 1,
                         ElementType::Fire};
  info.opponentInfo = *ladder->GetNextBattle();
  EnterScene(1);
  BattleManager* manager = BattleManager::Instance();
  // Continues as often as the screen comes up, so a faint does not stop the fight short of its
  // outcome. No picture is taken of it here.
  ASSERT_TRUE(WaitFor([&] {
    if (manager->continueScreen->activeSelf()) manager->ContinueMatch();
    return manager->Outcome().has_value();
  }, 120.0));
  EXPECT_EQ(manager->Outcome(), brimvale::BattleOutcome::Win);
  world.Step(4.0);
  Shoot("b11_promotion");
  EXPECT_FALSE(world.LogContains("Could not find clip")) << "a battle sound id names no sound";
}

TEST_F(BattleSceneShots, TheFieldOffersTheGoldRushWithItsEstimate) {
  ASSERT_NE(renderer, nullptr);
  // Past the introduction and the first element, as a returning player sees the field.
  const auto* widgets = brimvale::FieldHudWidgets::Find();
  // The pages are answered in turn with option one and option two: page 0 takes the first, page 1
  // the second, page 2 the first again. The page count comes from the config, so a longer
  // introduction is still clicked through.
  for (std::size_t page = 0; page < brimvale::IntroductionBehaviour::ReadConfig().steps.size(); ++page) {
    world.Click(page % 2 == 0 ? *widgets->introOptionOne : *widgets->introOptionTwo);
    world.Step(0.3);
  }
  auto* screen = brimvale::ObjectFinder::FindObjectOfType<brimvale::ElementUnlockScreen>();
  // The toggles are indexed by the element's number, so their order on the screen must follow the
  // enum.
  world.Click(*screen->toggles[static_cast<std::size_t>(ElementType::Fire)]);
  world.StepFrame();
  world.Click(*screen->confirmButton);
  world.Step(10.0);
  auto* upgrades = brimvale::UpgradeManager::Instance();
  ASSERT_NE(upgrades, nullptr);
  // Fire should already be unlocked through the screen; the check skips what is open and adds only
  // what is missing, so both elements are there before the planner looks at its days.
  for (ElementType element : {ElementType::Fire, ElementType::Water})
    if (!upgrades->IsElementUnlocked(element)) upgrades->UnlockElement(element, false);
  brimvale::BattlePlanner::Instance()->CheckDays();
  world.Step(9.0);  // the unlock toasts pass
  const auto* estimate = brimvale::ObjectFinder::FindObjectOfType<brimvale::GoldBattlePotentialOutputText>();
  ASSERT_NE(estimate, nullptr);
  // The label may exist while a parent object is hidden, so the whole chain of parents is asked,
  // not just the label.
  ASSERT_TRUE(estimate->outputLabel->gameObject().activeInHierarchy()) << "the gold-rush button is offered";
  Shoot("f01_field_gold_rush_offer");
  // The estimate stands inside the screen.
  const engine::ui::Rect on = estimate->outputLabel->rectTransform()->GetScreenRect();
  EXPECT_GE(on.x, 0.0f);
  // The right edge is held against the renderer's width of 540: a label at 500 that is 60 wide
  // would end at 560 and fail.
  EXPECT_LE(on.x + on.width, 540.0f);
  EXPECT_GE(on.y, 0.0f);
}

// Uses scene 2 and sets no opponent, only the creature and the income per second. The forty
// seconds are an upper limit for the run to reach its outcome, and the seven after it give the
// tally time to play before the last picture.
TEST_F(BattleSceneShots, TheGoldRushAndItsTally) {
  ASSERT_NE(renderer, nullptr);
  auto& info = brimvale::BattleInfo::Shared();
  info.playerCreature = {6, ElementType::Water};
  info.currentGoldPerSec = 250.0;
  EnterScene(2);
  BattleManager* manager = BattleManager::Instance();
  ASSERT_TRUE(WaitFor([&] { return manager->BattleActive(); }, 12.0));
  world.Step(4.0);
  Shoot("g01_gold_rush");
  ASSERT_TRUE(WaitFor([&] { return manager->Outcome().has_value(); }, 40.0));
  world.Step(7.0);
  Shoot("g02_gold_result");
}

}  // namespace
