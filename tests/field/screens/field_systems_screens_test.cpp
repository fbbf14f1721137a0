/*
 * Opens each screen over a small populated field, checks a few values and saves a picture of it.
 * The fixture owns an offscreen renderer, a canvas and an unlocked Grass element; each test builds
 * one screen, brings it to a telling state and ends in Shoot. The assertions guard only state and
 * the writing of the file, so how a screen looks is left to the viewer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "field/screens/bonus_display.h"
#include "economy/screens/return_to_game_handler.h"
#include "engine/sdl_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "field/screens/creature_unlock_ui.h"
#include "field/screens/element_unlock_screen.h"
#include "field/field_fixture.h"
#include "ui/windows/ui_popup.h"

namespace {

using brimvale::ElementType;

// The field's screens drawn offscreen over the merge field, for a person to look at. Set
// BRIMVALE_FIELDSYS_SHOTS to a folder to keep the pictures.
class FieldScreensTest : public field_testing::FieldFixture {
 protected:
  FieldScreensTest() : renderer(engine::SdlRenderer::Offscreen(540, 960)) {
    camera->backgroundColor = {0.36f, 0.62f, 0.38f, 1.0f};
    canvas = engine::CreateGameObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    upgrades->UnlockElement(ElementType::Grass, true);
    // The level is the node id modulo 3: 17 gives 2, while 16, 13 and 10 give 1, so two levels
    // appear in the pictures.
    for (int id : {16, 17, 13, 10}) Place(id, id % 3, ElementType::Grass);
  }

  void Shoot(const std::string& name) {
    world.StepFrames(40);  // layouts settle, pop-ins finish
    renderer->RenderFrame();
    const char* folder = std::getenv("BRIMVALE_FIELDSYS_SHOTS");
    // An unset or blank variable sends the pictures to the test world's own data folder.
    const std::filesystem::path dir = folder && *folder ? std::filesystem::path(folder) : world.dataDir();
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(renderer->SaveScreenshot((dir / (name + ".png")).string()));
  }

  std::unique_ptr<engine::SdlRenderer> renderer;
  engine::GameObject* canvas = nullptr;
};

TEST_F(FieldScreensTest, ElementUnlockScreen) {
  auto& screen = brimvale::ElementUnlockScreen::Build(canvas);
  screen.Show();
  world.StepFrame();
  // One card is owned and another chosen, so the picture shows both states beside the plain ones.
  world.Click(*screen.toggles[static_cast<std::size_t>(ElementType::Fire)]);
  EXPECT_EQ(screen.selected, ElementType::Fire);
  EXPECT_FALSE(screen.toggles[0]->interactable);  // Grass is owned
  Shoot("element_unlock_screen");
}

TEST_F(FieldScreensTest, CreatureUnlockPopup) {
  auto& popup = brimvale::CreatureUnlockUI::Build(canvas);
  // The popup must have started before the statistic changes, or the change would not open it.
  world.StepFrame();
  stats->SetStat("MaxFireCreatureLevel", 3);
  EXPECT_TRUE(popup.display->gameObject().activeSelf());
  EXPECT_FALSE(popup.nameLabel->text.empty());
  Shoot("creature_unlock_popup");
}

TEST_F(FieldScreensTest, BonusClaimWindow) {
  resources->CurrentIncomePerSecond = 250;
  auto& window = brimvale::BonusDisplay::Build(canvas);
  brimvale::BonusData gold{"gold", 60, 120, 0, 0};
  window.UpdateDisplay(brimvale::BonusType::Gold, gold);
  window.Show();
  // 250 gold a second times the 120 in the bonus data makes 30000, shown as 30k.
  EXPECT_EQ(window.adButtonText->text, "<sprite=0>30k");
  Shoot("bonus_claim_window");
}

TEST_F(FieldScreensTest, ReturnToGamePopup) {
  resources->CurrentIncomePerSecond = 140;
  auto& handler = brimvale::ReturnToGameHandler::Build(canvas);
  // 5400 s are an hour and a half. They count because the fixture has already unlocked an element.
  handler.ProcessTimeAway(5400);
  EXPECT_TRUE(handler.returnToGameScreen->gameObject().activeSelf());
  Shoot("return_to_game_popup");
}

}  // namespace
