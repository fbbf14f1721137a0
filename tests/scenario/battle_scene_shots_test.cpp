#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/battle_chest_behaviour.h"
#include "battle/battle_creature_behaviour.h"
#include "battle/battle_info.h"
#include "battle/battle_manager.h"
#include "battle/battler_behaviour.h"
#include "battle/tamer_lookup.h"
#include "core/game_manager.h"
#include "engine/sdl_renderer.h"
#include "support/test_world.h"

namespace {

using brimvale::BattleCreatureBehaviour;
using brimvale::BattleManager;
using brimvale::ElementType;

// The two battle scenes at each phase, drawn offscreen for a person to look at. Set
// BRIMVALE_BATTLE_SHOTS to a folder to keep the pictures.
class BattleSceneShots : public ::testing::Test {
 protected:
  BattleSceneShots() : renderer(engine::SdlRenderer::Offscreen(540, 960)) {
    world.BootGame();
    world.Step(6.0);
  }

  void Shoot(const std::string& name) {
    renderer->RenderFrame();
    const char* folder = std::getenv("BRIMVALE_BATTLE_SHOTS");
    const std::filesystem::path dir = folder && *folder ? std::filesystem::path(folder) : world.dataDir();
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(renderer->SaveScreenshot((dir / (name + ".png")).string())) << name;
  }
  void EnterScene(int buildIndex) {
    brimvale::GameManager::Instance()->ChangeScene(buildIndex);
    for (int i = 0; i < 600 && !BattleManager::Instance(); ++i) world.StepFrame();
    ASSERT_NE(BattleManager::Instance(), nullptr);
  }
  template <class Condition>
  bool WaitFor(Condition condition, double seconds) {
    for (double waited = 0.0; waited < seconds && !condition(); waited += 1.0 / 60.0) world.StepFrame();
    return condition();
  }

  testing_support::TestWorld world{4};
  std::unique_ptr<engine::SdlRenderer> renderer;
};

TEST_F(BattleSceneShots, ALeagueBattleFromCountdownToResult) {
  ASSERT_NE(renderer, nullptr);
  auto& info = brimvale::BattleInfo::Shared();
  info.opponentInfo = *brimvale::TamerLookup::Instance().FindTamerForID("Bronze2");
  // Two levels above the tamer's best: the fight lasts past the first special and is won.
  int top = 0;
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
  bool continueShot = false;
  auto continueWhenPaused = [&] {
    if (!manager->continueScreen->activeSelf()) return;
    if (!continueShot) Shoot("b05_continue_screen");
    continueShot = true;
    manager->ContinueMatch();
  };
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
  world.Step(2.5);
  Shoot("b06_result");
}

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
