/*
 * Checks that the field follows the player's league. The first test starts from a prepared save
 * one win below the top, looks at the trinket strip, wins the deciding battle and then compares
 * league, rank, background and league table with what a promotion should give. The second collects
 * the leagues the game ships and boots a fresh game saved in each, comparing the background shown
 * with the one the league names. In both, the saves are written to the shared preferences store
 * after the test world exists and before the game boots, an order that must be kept.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_creature_behaviour.h"
#include "battle/battle_info.h"
#include "battle/battle_manager.h"
#include "battle/battler_behaviour.h"
#include "battle/league_manager.h"
#include "battle/screens/battle_panel.h"
#include "battle/screens/league_battle_result_display.h"
#include "battle/screens/league_display.h"
#include "battle/screens/loadout_display.h"
#include "battle/screens/opponent_preview.h"
#include "core/object_finder.h"
#include "core/progression/progression_data.h"
#include "economy/screens/trinket_equip_screen.h"
#include "economy/trinket_manager.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "engine/sdl_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "field/creature_behaviour.h"
#include "field/node_manager.h"
#include "platform/preferences_store.h"
#include "scenes/field_hud_widgets.h"
#include "support/battle_hand.h"
#include "support/input_driver.h"
#include "support/shot_path.h"
#include "support/test_world.h"
#include "ui/transitions/background_swapper.h"
#include "ui/windows/ui_window.h"

namespace {

using brimvale::BattleManager;
using brimvale::FieldHudWidgets;
using brimvale::leagues::LeagueManager;

// A player past the tutorial, one win from the top of the first league, with a strong dragon
// and two trinkets worn: the win promotes them, and the field and the league table follow.
// Set BRIMVALE_LEAGUE_SHOTS to a folder to keep the pictures.
class LeaguePromotion : public ::testing::Test {
 protected:
  LeaguePromotion() : renderer(engine::SdlRenderer::Offscreen(540, 960)) {
    // The members are built before this body runs, so the world is already in place when the store
    // is filled, and BootGame below starts the game on these saves.
    auto& store = platform::PreferencesStore::Shared();
    store.Set("IntroductionSaveData", R"({"_hasCompleted":true})");
    store.Set("TutorialSaveData", R"({"_stepsCompleted":[0,1,2,3,4,5,6,7,8,9,10]})");
    store.Set("UpgradeTypesUnlockedSaveData", R"({"elementTypes":["Fire","Water"]})");
    store.Set("StatTrackingSaveData", R"({"_stats":{"BattlesWon":4}})");
    // Two dragons on neighbouring nodes; the Fire one is meant to be the best and is the one taken
    // into battle.
    store.Set("CreatureNodesSaveData",
              R"({"_creatureNodeInfos":[{"_node":1,"_creatureId":1004,"_element":"Fire"},)"
              R"({"_node":2,"_creatureId":3,"_element":"Water"}]})");
    // Ranks count from zero, so rank 1 is second place and the next opponent is the one at the
    // top.
    store.Set("LeagueSaveData", R"({"_currentLeagueID":"CopperI","_rank":1})");
    // Progress is given for two trinkets only, which leaves the one at index 3 unfound until the
    // test gives it its first piece.
    store.Set("TrinketProgressSaveData", R"({"trinketProgresses":[{"level":2,"xp":1},{"level":1,"xp":0}]})");
    // Slots 0 and 2 are filled and slot 1 is left empty, so the strip must show a gap in the
    // middle.
    store.Set("EquippedTrinketsSaveData", R"({"equippedTrinkets":[{"trinketId":0,"slot":0},{"trinketId":1,"slot":2}]})");
    world.BootGame();
    world.Step(6.0);
    widgets = FieldHudWidgets::Find();
  }

  void Shoot(const std::string& name) {
    renderer->RenderFrame();
    EXPECT_TRUE(renderer->SaveScreenshot(testing_support::ShotPath("BRIMVALE_LEAGUE_SHOTS", world.dataDir(), name).string())) << name;
  }
  template <class Condition>
  bool WaitFor(Condition condition, double seconds) {
    // Steps frame by frame, counting each as a sixtieth of a second, so the caller goes on as soon
    // as the condition holds instead of up to a quarter second later.
    for (double waited = 0.0; waited < seconds && !condition(); waited += 1.0 / 60.0) world.StepFrame();
    return condition();
  }
  static glm::vec2 ScreenOf(const engine::GameObject& object) {
    return testing_support::InputDriver::ScreenPointOf(object.transform().position());
  }
  static std::string FieldBackground() {
    auto* swapper = brimvale::ObjectFinder::FindObjectOfType<brimvale::BackgroundSwapper>();
    return swapper && swapper->backgroudRenderer ? swapper->backgroudRenderer->sprite : "<none>";
  }
  testing_support::TestWorld world{7};
  std::unique_ptr<engine::SdlRenderer> renderer;
  FieldHudWidgets* widgets = nullptr;
};

TEST_F(LeaguePromotion, BeatingTheTopTamerMovesTheFieldAndTheTableToTheNextLeague) {
  ASSERT_NE(renderer, nullptr);
  ASSERT_NE(widgets, nullptr);
  auto* ladder = LeagueManager::Instance();
  ASSERT_EQ(ladder->CurrentLeagueID(), "CopperI");
  EXPECT_EQ(FieldBackground(), "art/backgrounds/background_0.svg");
  auto* loadout = brimvale::ObjectFinder::FindObjectOfType<brimvale::LoadoutDisplay>();
  ASSERT_NE(loadout, nullptr);
  EXPECT_TRUE(loadout->equippedTrinketPreviews[0]->enabled());
  // The middle slot is the one the save leaves empty.
  EXPECT_FALSE(loadout->equippedTrinketPreviews[1]->enabled());
  EXPECT_TRUE(loadout->equippedTrinketPreviews[2]->enabled());
  // Pieces of a trinket not found before (as from a chest) raise the strip's marker; a tap on the
  // strip opens the trinkets and the marker goes.
  brimvale::TrinketManager::Instance()->Trinkets()[3]->AddXP(1);
  world.Step(0.3);
  EXPECT_TRUE(loadout->newTrinketIndicator->activeInHierarchy());
  Shoot("l01_field_first_league_with_trinkets");
  world.Click(*loadout->openButton);
  world.Step(0.5);
  EXPECT_FALSE(loadout->newTrinketIndicator->activeInHierarchy());
  ASSERT_NE(brimvale::ObjectFinder::FindObjectOfType<brimvale::TrinketEquipScreen>(), nullptr);
  EXPECT_TRUE(brimvale::ObjectFinder::FindObjectOfType<brimvale::TrinketEquipScreen>()->gameObject().activeInHierarchy());
  world.input().PressBack();
  world.Step(0.5);
  // The drag to the battle zone below needs the bare field, so the test stops here if Back did not
  // close the trinkets.
  ASSERT_FALSE(brimvale::UIWindow::IsWindowActive());

  // The top tamer of the first league, fought with the best dragon.
  const std::string top = ladder->GetNextBattle()->Name;
  brimvale::CreatureBehaviour* best = brimvale::NodeManager::Instance()->GetHighestLevelCreature();
  ASSERT_NE(best, nullptr);
  world.Drag(ScreenOf(best->gameObject()), ScreenOf(*widgets->battleZone), 12);
  // The drop has already filled in the battle info while the arena is still to come, and this gap
  // is what allows the level to be replaced below.
  ASSERT_EQ(brimvale::BattleInfo::Shared().playerCreature.Level, best->CreatureLevel());
  // Made the element's strongest before the arena reads it, so the top tamer falls whatever the
  // shipped line-ups are.
  brimvale::BattleInfo::Shared().playerCreature.Level =
      brimvale::ProgressionData::Instance()->GetNumberOfLevels(brimvale::ElementType::Fire) - 1;
  ASSERT_TRUE(WaitFor([] { return BattleManager::Instance() != nullptr; }, 5.0));
  BattleManager* battle = BattleManager::Instance();
  // Shows that the arena took the opponent whom the ladder announced on the field.
  EXPECT_EQ(brimvale::BattleInfo::Shared().opponentInfo.Name, top);
  ASSERT_TRUE(testing_support::FightToTheEnd(world, *battle));
  ASSERT_EQ(battle->Outcome(), brimvale::BattleOutcome::Win);
  // Gives the result screen time to come up before it is photographed and searched for.
  world.Step(3.0);
  Shoot("l02_promotion_result");

  auto* result = brimvale::ObjectFinder::FindObjectOfType<brimvale::LeagueBattleResultDisplay>();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->rankUpObject->activeInHierarchy());
  world.Click(*result->continueButton);
  // Both conditions are needed: the field's manager must exist again and the arena's must be gone.
  ASSERT_TRUE(WaitFor([] { return brimvale::NodeManager::Instance() && !BattleManager::Instance(); }, 6.0));
  world.Step(12.0);  // past the toast of wins still needed for the next element
  widgets = FieldHudWidgets::Find();
  // Asked for again after the trip through the arena instead of trusting the pointer taken before
  // it.
  ladder = LeagueManager::Instance();
  EXPECT_EQ(ladder->CurrentLeagueID(), "BronzeI");
  EXPECT_EQ(ladder->CurrentRanking(), 9) << "at the bottom of the new table";
  EXPECT_EQ(FieldBackground(), "art/backgrounds/background_1.svg");
  Shoot("l03_field_after_promotion");

  // The league badge on the battle panel opens the table of the new league.
  auto* panel = brimvale::ObjectFinder::FindObjectOfType<brimvale::BattlePanel>();
  ASSERT_NE(panel, nullptr);
  // The icon is an image; the button that takes the tap sits on the same game object.
  world.Click(*panel->leagueIcon->gameObject().GetComponent<engine::ui::Button>());
  world.Step(0.6);
  auto* table = brimvale::ObjectFinder::FindObjectOfType<brimvale::LeagueDisplay>();
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(table->gameObject().activeInHierarchy());
  EXPECT_EQ(table->currentRankLabel->text, ladder->GetCurrentLeague()->Name);
  // The label counts from one while the ranking counts from zero, so rank 9 reads "10".
  EXPECT_EQ(table->playerDisplay->rankLabel->text, "10");
  EXPECT_EQ(table->playerDisplay->nameLabel->text, "You");
  Shoot("l04_league_table_after_promotion");
}

}  // namespace

namespace {

// Every shipped league has its picture, and a player saved in that league finds the field in it.
TEST(LeagueBackgrounds, TheFieldShowsThePictureOfEachShippedLeague) {
  // Ids and background numbers are copied out here, because the ladder they come from belongs to
  // the probe game, which ends with the block below, before the next world is made.
  std::vector<std::pair<std::string, int>> leagues;
  {
    testing_support::TestWorld probe{3};
    probe.BootGame();
    probe.Step(0.5);
    const auto* ladder = LeagueManager::Instance();
    ASSERT_NE(ladder, nullptr);
    for (const auto& [id, league] : ladder->Leagues) leagues.emplace_back(id, league.BackgroundID);
  }
  // Keeps the loop from passing by having little or nothing to go through.
  ASSERT_GE(leagues.size(), 5u);
  for (const auto& [id, background] : leagues) {
    // Adds the league id to each failure message in this pass.
    SCOPED_TRACE(id);
    // A league with background 1 expects "art/backgrounds/background_1.svg".
    const std::string picture = "art/backgrounds/background_" + std::to_string(background) + ".svg";
    // The sprite compared further down is only a path, which could match even with no such file,
    // so the file itself is looked for as well.
    EXPECT_TRUE(std::filesystem::exists(engine::Resources::AssetsRoot() / picture)) << picture;
    // A new world for each league, gone at the end of the pass, so no game carries over into the
    // next.
    testing_support::TestWorld world{3};
    auto& store = platform::PreferencesStore::Shared();
    store.Set("IntroductionSaveData", R"({"_hasCompleted":true})");
    store.Set("TutorialSaveData", R"({"_stepsCompleted":[0,1,2,3,4,5,6,7,8,9,10]})");
    store.Set("UpgradeTypesUnlockedSaveData", R"({"elementTypes":["Grass"]})");
    // For BronzeI this yields {"_currentLeagueID":"BronzeI","_rank":5}. The id goes in unescaped,
    // so it must not contain quotes or backslashes.
    store.Set("LeagueSaveData", R"({"_currentLeagueID":")" + id + R"(","_rank":5})");
    world.BootGame();
    world.Step(6.0);
    // Makes sure the saved league was taken up before the picture is judged; a failure here ends
    // the whole test, not just this league's pass.
    ASSERT_EQ(LeagueManager::Instance()->CurrentLeagueID(), id);
    auto* swapper = brimvale::ObjectFinder::FindObjectOfType<brimvale::BackgroundSwapper>();
    ASSERT_NE(swapper, nullptr);
    EXPECT_EQ(swapper->backgroudRenderer->sprite, picture);
    auto renderer = engine::SdlRenderer::Offscreen(540, 960);
    renderer->RenderFrame();
    // The league id is part of the name, so each league gets its own picture.
    EXPECT_TRUE(renderer->SaveScreenshot(
        testing_support::ShotPath("BRIMVALE_LEAGUE_SHOTS", world.dataDir(), "field_in_" + id).string()));
  }
}

}  // namespace
