/*
 * Checks when the renderer draws a frame and when it lets the last one stand, by counting drawn
 * frames on a clock the test steps. Each world step runs the renderer as an engine module, and the
 * renderer asks the pacer. A case first lets the screen settle or go quiet, then changes a label,
 * a sprite, the input or the window's visibility, and compares the count before and after. Pixels
 * are read where the final picture matters as well as the count.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/animation/animator.h"
#include "engine/frame_pacer.h"
#include "engine/input/input_module.h"
#include "engine/time.h"
#include "engine/ui/text.h"
#include "engine/render/render_fixture.h"
#include "support/input_driver.h"

namespace {

using engine::FramePacer;
using render_testing::ExpectColorNear;

// The window's renderer with its pacer on the test's stepped clock: every world step builds the
// frame, compares it with the last one shown and draws it only when the pacer says so.
class PacedFramesTest : public render_testing::RenderFixture {
 protected:
  PacedFramesTest() {
    renderer->pacer = &pacer;
    world.engine().AddModule(renderer.get());
    inputWakes = world.input().module().inputArrived.Connect([this] { pacer.NoteInput(); });
    canvas = MakeCanvas();
    label = &MakeRect(canvas, "label", {400, 80}).gameObject().AddComponent<engine::ui::Text>();
    label->text = "Gold 1";
    label->fontSize = 40;
    sprite = &Sprite(Square("box.svg"), {0.0f, -2.0f});
  }
  // The renderer lives in the base class and outlives the pacer it points to. Taken out of the
  // engine here, it can no longer be stepped once the members start to go.
  ~PacedFramesTest() override { world.engine().RemoveModule(renderer.get()); }

  long Drawn() const { return renderer->framesDrawn(); }
  // Returns a difference, so frames drawn earlier in a test do not count.
  long DrawnOver(double seconds) {
    const long before = Drawn();
    world.Step(seconds);
    return Drawn() - before;
  }
  // Half a second beyond the pacer's threshold, so a test starts clearly past it and not on the
  // boundary.
  void GoQuiet() { world.Step(pacer.settings().quietAfter + 0.5); }

  FramePacer pacer{[] { return engine::Time::realtimeSinceStartup(); }};
  // Declared after the pacer, so it is destroyed first, while the pacer its callback uses still
  // exists.
  engine::Subscription inputWakes;
  engine::GameObject* canvas = nullptr;
  engine::ui::Text* label = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
};

TEST_F(PacedFramesTest, AStillSceneStopsDrawingOnceItHasSettled) {
  world.Step(0.5);
  EXPECT_GE(Drawn(), 1);
  EXPECT_EQ(DrawnOver(3.0), 0);
  ExpectColorNear(PixelAt(270, 480 + 192), 255, 0, 0);  // what was drawn is still what shows
}

TEST_F(PacedFramesTest, ATextChangeBringsOneFrame) {
  GoQuiet();
  label->text = "Gold 2";
  EXPECT_EQ(DrawnOver(1.0 / 60.0), 1) << "drawn in the frame of the change";
  EXPECT_EQ(DrawnOver(2.0), 0);
}

TEST_F(PacedFramesTest, InputEndsTheAmbientRateAtOnce) {
  int frame = 0;
  auto turn = [&](double seconds) {
    long drawn = 0;
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
      // The count carries on between calls, so the second turn does not open with an angle already
      // shown.
      sprite->transform().localRotation = glm::angleAxis(glm::radians(++frame * 2.0f), glm::vec3(0, 0, 1));
      drawn += DrawnOver(1.0 / 60.0);
    }
    return drawn;
  };
  GoQuiet();
  // One second is 60 changed frames, yet at most one drawing per ambient interval may come of
  // them, plus one for the frame that breaks the stillness.
  EXPECT_LE(turn(1.0), 1.0 / pacer.settings().ambientInterval + 1);
  world.input().Press({10.0f, 10.0f});
  world.input().Release({10.0f, 10.0f});
  EXPECT_EQ(turn(1.0), 60);
}

TEST_F(PacedFramesTest, ATweenStartingOnAStillScreenIsDrawnFromItsFirstFrame) {
  auto& animator = sprite->gameObject().AddComponent<engine::Animator>();
  GoQuiet();
  const long before = Drawn();
  animator.SetTrigger("Attack");
  world.StepFrame();
  world.StepFrame();
  EXPECT_EQ(Drawn(), before + 1) << "the first moved frame at once, the next at the ambient rate";
  world.Step(1.0);
  EXPECT_EQ(DrawnOver(1.0), 0) << "and nothing once it has played";
}

// Continuous ambient motion (a turning glow) while a counter ticks once a second: the glow is
// drawn at the ambient rate, and every value of the counter still reaches the screen.
TEST_F(PacedFramesTest, AmbientMotionSlowsButEveryOneSecondTickStillShows) {
  GoQuiet();
  std::set<std::string> shown;
  int ticks = 0;
  long drawn = 0;
  // 330 steps make 5.5 seconds. The last tick falls on step 300, which leaves half a second for
  // its value to reach the screen.
  for (int frame = 1; frame <= 5 * 60 + 30; ++frame) {
    sprite->transform().localRotation = glm::angleAxis(glm::radians(frame * 2.0f), glm::vec3(0, 0, 1));
    // The first tick writes "Gold 2", which differs from the constructor's "Gold 1"; the fifth
    // writes "Gold 6".
    if (frame % 60 == 0 && frame <= 5 * 60) label->text = "Gold " + std::to_string(++ticks + 1);
    const long before = Drawn();
    world.StepFrame();
    if (Drawn() > before) shown.insert(label->text);
    drawn += Drawn() - before;
  }
  EXPECT_NEAR(static_cast<double>(drawn), 5.5 / pacer.settings().ambientInterval, 2.0);
  for (int value = 2; value <= ticks + 1; ++value) EXPECT_TRUE(shown.count("Gold " + std::to_string(value))) << value;
}

TEST_F(PacedFramesTest, MotionHeldBackByTheAmbientRateStillEndsOnScreen) {
  GoQuiet();
  sprite->transform().localPosition.x = 1.0f;
  world.StepFrame();  // drawn at once: the still screen broke
  sprite->transform().localPosition.x = 2.0f;
  world.StepFrame();  // held back by the rate, and nothing moves after it
  world.Step(1.0);
  // At 96 pixels a unit, x = 2 is 192 pixels right of the middle. The place it held at x = 1 must
  // be black again, which fails if the held frame is dropped.
  ExpectColorNear(PixelAt(270 + 192, 480 + 192), 255, 0, 0);
  ExpectColorNear(PixelAt(270 + 96, 480 + 192), 0, 0, 0);
}

TEST_F(PacedFramesTest, AHiddenWindowDrawsNothingWhileGameTimeRunsOnAndItsRestoreIsRightAtOnce) {
  world.Step(0.5);
  pacer.SetVisibility(FramePacer::Visibility::Hidden);
  const double gameTime = engine::Time::time();
  for (int i = 0; i < 120; ++i) {
    sprite->transform().localPosition.x = i * 0.01f;
    world.StepFrame();
  }
  EXPECT_EQ(DrawnOver(1.0), 0);
  // 120 steps are two seconds, and DrawnOver added the third.
  EXPECT_NEAR(engine::Time::time() - gameTime, 3.0, 1e-6);
  sprite->transform().localPosition.x = 2.0f;
  pacer.SetVisibility(FramePacer::Visibility::Focused);
  EXPECT_EQ(DrawnOver(1.0 / 60.0), 1);
  ExpectColorNear(PixelAt(270 + 192, 480 + 192), 255, 0, 0);
}

}  // namespace
