/*
 * Boots the whole game and walks through its four scenes, checking that each change lands on the
 * right scene and that a GameManager is there to make the next one.
 */
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/scene_loader.h"
#include "engine/engine.h"
#include "support/test_world.h"

namespace {

TEST(GameBootTest, TheFourScenesLoadByBuildIndexEachWithItsGameManager) {
  testing_support::TestWorld world;
  world.BootGame();
  EXPECT_TRUE(world.LogContains("Game data read"));
  EXPECT_TRUE(vorn::SceneLoader::HasLoadedValidScene());
  const char* names[] = {"Field", "Battle", "GoldRush", "TargetPractice"};
  // Scene 0 comes last, so it is entered by a change from scene 3.
  for (int index : {1, 2, 3, 0}) {
    world.StepFrame();
    ASSERT_NE(brimvale::GameManager::Instance(), nullptr);
    brimvale::GameManager::Instance()->ChangeScene(index);
    world.Step(1.5);  // the patterned cover runs before the load
    EXPECT_EQ(world.engine().activeScene()->buildIndex(), index);
    EXPECT_EQ(world.engine().activeScene()->name(), names[index]);
  }
  world.Step(2.0);
  EXPECT_NE(brimvale::GameManager::Instance(), nullptr);
}

}  // namespace
