/*
 * Draws the minigame and its field button offscreen at chosen moments and saves each moment as a
 * numbered picture. The input and the frame steps are scripted so that every picture falls in a
 * known phase: aiming, flight, hit, end-screen count. Rendering doesn't advance the world, so a
 * test first steps to the moment and then takes the picture. Checks on points and on the game's
 * state confirm that the moment was really reached.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/object_finder.h"
#include "engine/sdl_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "field/screens/element_unlock_screen.h"
#include "minigame/minigame_planner.h"
#include "platform/preferences_store.h"
#include "support/kept_data_dir.h"
#include "target_practice_fixture.h"

namespace {

using minigame_tests::TargetPracticeWorld;

// The minigame at the moments worth looking at, drawn offscreen at phone size. Set
// BRIMVALE_MINIGAME_SHOTS to a folder to keep the pictures.
class TargetPracticeShots : public ::testing::Test {
 protected:
  // The renderer may come back null, and a constructor can't stop a test with ASSERT, so the test
  // body checks it before the first picture.
  TargetPracticeShots() : renderer(engine::SdlRenderer::Offscreen(540, 960)) {}

  // Renders the world as it stands and saves it as a PNG. An unset or empty variable falls back to
  // the world's own data folder, so an ordinary run leaves nothing in a folder of the user's.
  void Shoot(const std::string& name) {
    renderer->RenderFrame();
    const char* folder = std::getenv("BRIMVALE_MINIGAME_SHOTS");
    const std::filesystem::path dir = folder && *folder ? std::filesystem::path(folder) : range.world().dataDir();
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(renderer->SaveScreenshot((dir / (name + ".png")).string())) << name;
  }

  // Declared before the renderer, so the world is built first and is still there when the renderer
  // is destroyed.
  TargetPracticeWorld range;
  std::unique_ptr<engine::SdlRenderer> renderer;
};

TEST_F(TargetPracticeShots, AimingAHitAndTheEndScreenCountingUp) {
  ASSERT_NE(renderer, nullptr);
  range.WaitForControls();
  Shoot("01_waiting_for_the_first_throw");

  auto& input = range.world().input();
  const auto release =
      TargetPracticeWorld::ReleasePointFor(TargetPracticeWorld::BullseyeOf(TargetPracticeWorld::Target(0)));
  ASSERT_TRUE(release);
  const glm::vec2 press = testing_support::InputDriver::ScreenPointOf(TargetPracticeWorld::Shooter().SpawnPoint());
  input.Press(press + glm::vec2(0.0f, -20.0f));
  // The player tries a throw to the right first, then settles on the board.
  const glm::vec2 right = press + glm::vec2(170.0f, -260.0f);
  // Moves in six even steps, so the drag passes through points in between: the third is halfway,
  // at (85, -130) from the press.
  for (int i = 1; i <= 6; ++i) input.MoveTo(press + (right - press) * (static_cast<float>(i) / 6.0f));
  Shoot("02_aiming_with_the_preview");
  // The fourth step ends on the release point itself, so the aim has settled there before the
  // button goes up.
  for (int i = 1; i <= 4; ++i) input.MoveTo(right + (*release - right) * (static_cast<float>(i) / 4.0f));
  input.Release(*release);
  range.world().Step(0.3);
  Shoot("03_fireball_in_flight");
  // Stops at the first point, so the picture catches the hit itself and not a fixed time after the
  // throw. The limit of 120 frames lets a miss end in the check below.
  for (int i = 0; i < 120 && TargetPracticeWorld::Manager().TotalPoints() == 0; ++i) range.world().StepFrame();
  range.world().StepFrames(4);
  Shoot("04_a_hit");
  ASSERT_EQ(TargetPracticeWorld::Manager().TotalPoints(), 1);

  range.world().Step(3.0);
  Shoot("05_game_running");
  // Each pass throws once, at the first board still standing; the break leaves the search for the
  // next pass, which looks at the boards afresh.
  for (int shot = 0; shot < 8; ++shot) {
    for (std::size_t i = 0; i < TargetPracticeWorld::Manager().targets.size(); ++i) {
      auto& target = TargetPracticeWorld::Target(i);
      if (!target.Standing()) continue;
      range.ThrowAt(target, 0.9);
      break;
    }
  }
  // At 60 frames a second this waits up to 40 s, so a round that never ends fails the next check
  // and doesn't hang the run.
  for (int i = 0; i < 60 * 40 && TargetPracticeWorld::Manager().GameActive(); ++i) range.world().StepFrame();
  ASSERT_FALSE(TargetPracticeWorld::Manager().GameActive());
  // The reveal takes 1.5 s; the count runs 4 s.
  range.world().Step(1.5 + 2.4);
  Shoot("06_end_screen_mid_count");
  range.world().Step(3.0);
  Shoot("07_end_screen_done");
}

// The field's target-practice button while it cools down and once a round can start.
TEST(TargetPracticeFieldShots, ThePlayButtonCoolingDownAndReady) {
  auto renderer = engine::SdlRenderer::Offscreen(540, 960);
  ASSERT_NE(renderer, nullptr);
  testing_support::KeptDataDir dir("minigame-field-shots");
  testing_support::TestWorld world(3, dir.path());
  ASSERT_TRUE(minigame_tests::StartOnTheField(world, 200.0f, brimvale::ElementType::Grass));
  world.Step(12.0);
  const char* folder = std::getenv("BRIMVALE_MINIGAME_SHOTS");
  const std::filesystem::path out = folder && *folder ? std::filesystem::path(folder) : world.dataDir();
  renderer->RenderFrame();
  EXPECT_TRUE(renderer->SaveScreenshot((out / "08_field_cooling_down.png").string()));
  auto* planner = brimvale::ObjectFinder::FindObjectOfType<brimvale::MinigamePlanner>();
  ASSERT_NE(planner, nullptr);
  // Sets the time waited to the whole cooldown, which makes a round available without stepping
  // through it. The second that follows lets the field catch up before the picture.
  planner->SetWaitTime(planner->cooldown);
  world.Step(1.0);
  renderer->RenderFrame();
  EXPECT_TRUE(renderer->SaveScreenshot((out / "09_field_ready.png").string()));
  EXPECT_TRUE(planner->Available());
}

}  // namespace
