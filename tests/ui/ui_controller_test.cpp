/*
 * Checks how the controller builds persistent canvases from registered templates and hands them
 * out by type. Templates have to be registered before a canvas is first asked for. The canvas is
 * then built once, and the same object is returned even after a scene change.
 */
#include <gtest/gtest.h>

#include "engine/resources.h"
#include "engine/run_on_load.h"
#include "ui/windows/loading_screen.h"
#include "ui/windows/persistent_canvases.h"
#include "ui/windows/ui_controller.h"
#include "uiparts_fixture.h"

namespace {

using vorn::ui::LoadingScreen;
using vorn::ui::UiController;

class UiControllerTest : public uiparts_testing::UiPartsFixture {
 protected:
  // Templates are shared by the whole process, so they are cleared before and after each test. The
  // missing-template test depends on finding none.
  UiControllerTest() { engine::Resources::ClearTemplates(); }
  ~UiControllerTest() override { engine::Resources::ClearTemplates(); }
};

TEST_F(UiControllerTest, InitialisesOnLoad) {
  auto names = engine::RunOnLoad::Names();
  EXPECT_NE(std::find(names.begin(), names.end(), "UiController"), names.end());
  EXPECT_FALSE(UiController::IsInitialized());
  UiController::Initialize();
  EXPECT_TRUE(UiController::IsInitialized());
}

TEST_F(UiControllerTest, TheLoadingScreenIsBuiltOnceAndOutlivesSceneChanges) {
  vorn::ui::RegisterPersistentCanvasTemplates();
  UiController::Initialize();
  LoadingScreen* screen = UiController::GetUiCanvas<LoadingScreen>();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->Canvas(), nullptr);
  ASSERT_TRUE(screen->screenObject);
  EXPECT_FALSE(screen->screenObject->activeSelf()) << "built hidden";

  screen->Display(true);
  EXPECT_TRUE(screen->screenObject->activeInHierarchy());
  world.LoadScene(1);
  world.StepFrame();
  // The same pointer after the scene change shows that the canvas was kept and not built again.
  EXPECT_EQ(UiController::GetUiCanvas<LoadingScreen>(), screen);
  EXPECT_TRUE(screen->IsAlive());
  screen->Display(false);
  EXPECT_FALSE(screen->screenObject->activeSelf());
}

TEST_F(UiControllerTest, AMissingTemplateIsAnErrorNamingTheType) {
  UiController::Initialize();
  try {
    UiController::GetUiCanvas<LoadingScreen>();
    // FAIL returns from the test, so a call that does not throw cannot pass unnoticed.
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "UI object not found: LoadingScreen. Create one through Vorn/UI/UICanvases menu");
  }
}

}  // namespace
