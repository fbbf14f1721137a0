/*
 * Tests the ways a screen is covered and revealed around a change of scene. The canvas fade drives
 * the alpha of an overlay on game time, while the patterned effect covers a grid of cells on real
 * time and is steered by a plugin that reports through events and callbacks. Covering comes before
 * revealing, and the plugin remembers the chosen pattern so that both halves match. The camera's
 * own image fade is checked as well.
 */
#include <gtest/gtest.h>

#include "core/game_camera.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "ui/transitions/camera_transition_image.h"
#include "ui/transitions/screen_fade_effect.h"
#include "ui/transitions/screen_transition_canvas_fade.h"
#include "ui/transitions/screen_transition_fade_screen_fx_plugin.h"
#include "ui/windows/ui_look.h"
#include "uiparts_fixture.h"

namespace {

using vorn::ui::FadePattern;
using vorn::ui::ScreenFadeEffect;
using vorn::ui::ScreenTransitionCanvasFade;
using vorn::ui::ScreenTransitionFadeScreenFXPlugin;

class CanvasFadeTest : public uiparts_testing::UiPartsFixture {
 protected:
  CanvasFadeTest() {
    // The overlay starts inactive and clear, so a test that finds it shown knows that the
    // transition switched it on.
    engine::GameObject* overlay = engine::CreateGameObject("Overlay", canvas, false);
    group = &overlay->AddComponent<engine::ui::CanvasGroup>();
    group->alpha = 0.0f;
    fade = &engine::CreateGameObject("Transition")->AddComponent<ScreenTransitionCanvasFade>();
    fade->canvasGroup = group;
  }
  bool OverlayShown() const { return group->gameObject().activeSelf(); }

  engine::ui::CanvasGroup* group = nullptr;
  ScreenTransitionCanvasFade* fade = nullptr;
};

TEST_F(CanvasFadeTest, AnInstantCoverShowsTheOverlayAndCallsBackAtOnce) {
  int done = 0;
  fade->TransitionIn(true, [&] { ++done; });
  // Checked without stepping a frame: an instant transition runs its callback before it returns.
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(OverlayShown());
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);

  fade->TransitionOut(true, [&] { ++done; });
  EXPECT_EQ(done, 2);
  EXPECT_FALSE(OverlayShown());
}

TEST_F(CanvasFadeTest, AnAnimatedCoverTakesAThirdOfASecondOfGameTime) {
  int done = 0;
  fade->TransitionIn(false, [&] { ++done; });
  EXPECT_TRUE(OverlayShown());
  // The fade takes 1/3 s, so 0.3 s gives 0.3 x 3 = 0.9. Another 0.05 s makes 0.35 s, which is past
  // the end.
  world.Step(0.3);
  EXPECT_EQ(done, 0);
  EXPECT_NEAR(group->alpha, 0.9f, 0.02f);
  EXPECT_TRUE(fade->IsTransitioning());
  world.Step(0.05);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  world.Step(1.0);
  EXPECT_EQ(done, 1) << "one-shot";
}

TEST_F(CanvasFadeTest, TheFadeStandsStillWhileTheTimeScaleIsZero) {
  int done = 0;
  fade->TransitionIn(false, [&] { ++done; });
  world.Step(0.1);
  const float reached = group->alpha;
  // The fade has run for 0.1 s. The 2 s step must add nothing to it, and the final 0.3 s brings it
  // to 0.4 s of game time, enough to finish.
  engine::Time::SetTimeScale(0.0f);
  world.Step(2.0);
  EXPECT_FLOAT_EQ(group->alpha, reached);
  EXPECT_EQ(done, 0);
  engine::Time::SetTimeScale(1.0f);
  world.Step(0.3);
  EXPECT_EQ(done, 1);
}

TEST_F(CanvasFadeTest, ASecondCoverGetsItsOwnListenerAndBothRunOnce) {
  int first = 0, second = 0;
  fade->TransitionIn(false, [&] { ++first; });
  world.Step(0.1);
  // Asked for while the first cover is still running. The new call must not replace the first
  // callback, or whoever waits for it would never be told.
  fade->TransitionIn(false, [&] { ++second; });
  world.Step(0.4);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(CanvasFadeTest, ARevealHidesTheOverlayWhenItReachesZero) {
  // A null callback is accepted. The instant cover brings alpha to 1, so the reveal that follows
  // has the full way to go.
  fade->TransitionIn(true, nullptr);
  int done = 0;
  fade->TransitionOut(false, [&] { ++done; });
  // At 0.2 s the reveal is still under way and the overlay has to stay active to be drawn. It is
  // switched off once alpha has reached zero.
  world.Step(0.2);
  EXPECT_TRUE(OverlayShown());
  world.Step(0.2);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(OverlayShown());
}

// A scene change asked for while the screen is still covered must not wait forever.
TEST_F(CanvasFadeTest, AnAnimatedCoverOfACoveredScreenCompletesInTheNextFrame) {
  fade->TransitionIn(true, nullptr);
  int done = 0;
  // Alpha is already 1, so there is nothing left to animate. The callback still waits for the next
  // frame, so a caller of the animated form is not called back from inside its own call.
  fade->TransitionIn(false, [&] { ++done; });
  EXPECT_EQ(done, 0);
  world.StepFrame();
  EXPECT_EQ(done, 1);
}

class PatternedFadeTest : public uiparts_testing::UiPartsFixture {
 protected:
  PatternedFadeTest() {
    // The effect is activated first, and the plugin gets its reference to it while still inactive,
    // so the plugin starts with a working effect.
    engine::GameObject* fx = engine::CreateGameObject("Fade", nullptr, false);
    fx->AddComponent<engine::ui::Canvas>().sortOrder = 800;
    effect = &fx->AddComponent<ScreenFadeEffect>();
    fx->SetActive(true);
    engine::GameObject* object = engine::CreateGameObject("Transition", nullptr, false);
    plugin = &object->AddComponent<ScreenTransitionFadeScreenFXPlugin>();
    plugin->fadePostProcess = effect;
    object->SetActive(true);
    ins = plugin->screenTransitionInCompleteEvent.Connect([this] { ++inEvents; });
    outs = plugin->screenTransitionOutCompleteEvent.Connect([this] { ++outEvents; });
  }

  ScreenFadeEffect* effect = nullptr;
  ScreenTransitionFadeScreenFXPlugin* plugin = nullptr;
  int inEvents = 0, outEvents = 0;
  engine::Subscription ins, outs;
};

TEST_F(PatternedFadeTest, ACoverPicksAPatternAndTheRevealUsesTheSameOne) {
  // -1 means that no cover has picked a pattern yet. The index is reached through the class and
  // not the object, so it can outlive the plugin that set it.
  EXPECT_EQ(ScreenTransitionFadeScreenFXPlugin::LastSelectedFadeIndex(), -1);
  int covered = 0, revealed = 0;
  plugin->TransitionIn(false, [&] { ++covered; });
  const int chosen = ScreenTransitionFadeScreenFXPlugin::LastSelectedFadeIndex();
  ASSERT_GE(chosen, 0);
  EXPECT_EQ(effect->pattern().name, plugin->fadeEffects[chosen].name);

  world.Step(effect->fadeDuration + 0.05);
  EXPECT_EQ(covered, 1);
  EXPECT_EQ(inEvents, 1);
  EXPECT_FLOAT_EQ(effect->progress(), 1.0f);

  // Swapping the pattern makes the next check meaningful: the match with the chosen one must come
  // from TransitionOut assigning it again.
  effect->AssignPattern(FadePattern::Wipe());  // as a freshly loaded scene's effect would have
  plugin->TransitionOut(false, [&] { ++revealed; });
  EXPECT_EQ(effect->pattern().name, plugin->fadeEffects[chosen].name);
  // Stops 0.005 s after the effect's own duration, between two moments: the out event has fired,
  // but the callback is still pending. The next 0.05 s lets it run.
  world.Step(effect->fadeDuration + 0.005);
  EXPECT_EQ(outEvents, 1);
  EXPECT_EQ(revealed, 0) << "the reveal calls back a moment after the effect is clear";
  world.Step(0.05);
  EXPECT_EQ(revealed, 1);
}

TEST_F(PatternedFadeTest, InstantCoverAndRevealCallBackAtOnce) {
  int done = 0;
  plugin->TransitionIn(true, [&] { ++done; });
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(effect->progress(), 1.0f);
  plugin->TransitionOut(true, [&] { ++done; });
  EXPECT_EQ(done, 2);
  EXPECT_FLOAT_EQ(effect->progress(), 0.0f);
}

TEST_F(PatternedFadeTest, TheEffectRunsOnRealTime) {
  // With game time frozen the cover still completes, unlike the canvas fade above, which stands
  // still.
  engine::Time::SetTimeScale(0.0f);
  int done = 0;
  plugin->TransitionIn(false, [&] { ++done; });
  world.Step(effect->fadeDuration + 0.05);
  EXPECT_EQ(done, 1);
}

// Where each pattern has got to halfway through a cover.
struct HalfwayCase {
  // Compared with the names in FadePattern::Standard() and also used as the test's name, so it has
  // to be unique and made of letters, digits or underscores.
  const char* pattern;
  int coveredColumn, coveredRow;  // well inside the covered part
  int clearColumn, clearRow;      // still clear
};

class PatternHalfway : public PatternedFadeTest, public ::testing::WithParamInterface<HalfwayCase> {};

TEST_P(PatternHalfway, CoversItsOwnPartFirst) {
  const HalfwayCase& c = GetParam();
  for (const auto& p : FadePattern::Standard())
    if (p.name == c.pattern) effect->AssignPattern(p);
  // Stops the test if no standard pattern has this name, as the loop would then have left the
  // earlier pattern in place.
  ASSERT_EQ(effect->pattern().name, c.pattern);
  effect->SetProgress(0.5f);
  EXPECT_FLOAT_EQ(effect->CellCoverage(c.coveredColumn, c.coveredRow), 1.0f);
  EXPECT_FLOAT_EQ(effect->CellCoverage(c.clearColumn, c.clearRow), 0.0f);
  effect->SetProgress(1.0f);
  EXPECT_FLOAT_EQ(effect->CellCoverage(c.clearColumn, c.clearRow), 1.0f) << "a full cover covers every cell";
}

// Wipe has covered column 0 but not column 8, Circle covers the middle before the corner, and
// Diagonal starts at column 0, row 15 and reaches column 8, row 0 last.
INSTANTIATE_TEST_SUITE_P(Patterns, PatternHalfway,
                         ::testing::Values(HalfwayCase{"Wipe", 0, 8, 8, 8}, HalfwayCase{"Circle", 4, 8, 0, 0},
                                           HalfwayCase{"Diagonal", 0, 15, 8, 0}),
                         [](const auto& info) { return std::string(info.param.pattern); });

TEST_F(PatternedFadeTest, DissolveCoversARandomMixOfCells) {
  effect->AssignPattern(FadePattern::Dissolve());
  effect->SetProgress(0.5f);
  int covered = 0, clear = 0;
  for (int row = 0; row < ScreenFadeEffect::kRows; ++row)
    for (int column = 0; column < ScreenFadeEffect::kColumns; ++column) {
      const float c = effect->CellCoverage(column, row);
      // A comparison adds 1 or 0. Cells that are partly covered count in neither sum, so the two
      // need not add up to the whole grid.
      covered += c >= 1.0f;
      clear += c <= 0.0f;
    }
  EXPECT_GT(covered, 20);
  EXPECT_GT(clear, 20);
}

TEST_F(CanvasFadeTest, TheCameraFadesItsImageOutAndSwitchesItOff) {
  auto& image = brimvale::UiLook::AddFullScreenImage(canvas, "TransitionImage", "", brimvale::UiLook::kNight);
  auto& camera = engine::CreateGameObject("Camera")->AddComponent<brimvale::GameCamera>();
  vorn::ui::CameraTransitionImage::Bind(camera, image);
  // Switched off first, so the check after TransitionLerp shows that the call itself turns the
  // image on.
  image.gameObject().SetActive(false);
  camera.TransitionLerp(1.0f, true, nullptr);
  EXPECT_TRUE(image.gameObject().activeSelf());
  // Halfway through the 1 s fade alpha is about 0.5. The next step makes 1.1 s, after which the
  // image is clear and inactive.
  world.Step(0.5);
  EXPECT_NEAR(image.color.a, 0.5f, 0.05f);
  world.Step(0.6);
  EXPECT_FLOAT_EQ(image.color.a, 0.0f);
  EXPECT_FALSE(image.gameObject().activeSelf());
}

}  // namespace
