/*
 * Steps a fake clock at 60 frames a second and counts how many frames the pacer lets through. Each
 * frame asks MayDraw first and calls ShouldDraw only if that agrees, telling it whether the
 * picture would differ. The resulting rate depends on window visibility, on the time since the
 * last input and on whether the screen was still.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/frame_pacer.h"

namespace {

using engine::FramePacer;
using Visibility = FramePacer::Visibility;

// A pacer on a clock the test steps at 60 frames a second.
class FramePacerTest : public ::testing::Test {
 protected:
  // Runs frames for this long; `changes` says whether each frame would look new. Returns draws.
  int Run(double seconds, const std::function<bool(int)>& changes = [](int) { return true; }) {
    int draws = 0;
    // Adding 0.5 rounds to the nearest frame, so 1.0 / 60.0 seconds is one frame despite
    // floating-point error.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      now += 1.0 / 60.0;
      // `changes` is not called for a frame that MayDraw refuses, so side effects inside it do not
      // happen then either.
      if (pacer.MayDraw() && pacer.ShouldDraw(changes(i))) ++draws;
    }
    return draws;
  }
  // Goes just past the quiet limit without input and with a still picture.
  void GoQuiet() { Run(pacer.settings().quietAfter + 0.1, [](int) { return false; }); }

  // Declared before the pacer, whose clock reads it, so it is initialized first.
  double now = 0.0;
  FramePacer pacer{[this] { return now; }};
};

TEST_F(FramePacerTest, DrawsTheFirstFrameThenNothingWhileTheScreenStaysTheSame) {
  EXPECT_EQ(Run(1.0 / 60.0, [](int) { return false; }), 1);
  EXPECT_EQ(Run(10.0, [](int) { return false; }), 0);
}

TEST_F(FramePacerTest, DrawsEveryChangingFrameWhileThePlayerIsPlaying) {
  pacer.NoteInput();
  EXPECT_EQ(Run(1.0), 60);
}

struct RateCase {
  const char* name;
  Visibility visibility;
  bool quiet;
  double interval;  // 0: every frame; negative: never
};

class FramePacerRateTest : public FramePacerTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(FramePacerRateTest, ContinuousMotionIsDrawnAtTheRateOfTheWindowsState) {
  const RateCase& c = GetParam();
  if (c.quiet) GoQuiet();
  pacer.SetVisibility(c.visibility);
  // The player keeps playing in the cases that are not quiet.
  auto moving = [&](int) {
    if (!c.quiet) pacer.NoteInput();
    return true;
  };
  Run(1.0, moving);  // settles into its rate
  // Four seconds are 240 frames; a limited rate gives 4 / interval draws, one more or less
  // depending on where the interval falls.
  const int draws = Run(4.0, moving);
  if (c.interval < 0.0)
    EXPECT_EQ(draws, 0);
  else if (c.interval == 0.0)
    EXPECT_EQ(draws, 240);
  else
    EXPECT_NEAR(draws, 4.0 / c.interval, 1.0);
  EXPECT_EQ(FramePacer::Name(pacer.pace()), std::string(c.name));
}

// The expected intervals come from the default settings, so changing a default does not break the
// cases.
const FramePacer::Settings kDefaults;
INSTANTIATE_TEST_SUITE_P(
    States, FramePacerRateTest,
    ::testing::Values(RateCase{"active", Visibility::Focused, false, 0.0},
                      RateCase{"ambient", Visibility::Focused, true, kDefaults.ambientInterval},
                      RateCase{"unfocused", Visibility::Unfocused, false, kDefaults.unfocusedInterval},
                      RateCase{"hidden", Visibility::Hidden, false, -1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FramePacerTest, AmbientRateStartsAfterTheQuietSpellAndEndsAtTheFirstInput) {
  pacer.NoteInput();
  const double quiet = pacer.settings().quietAfter;
  // Ends half a second before the quiet limit, so each frame is still drawn; the next second
  // crosses the limit.
  EXPECT_EQ(Run(quiet - 0.5), static_cast<int>((quiet - 0.5) * 60.0 + 0.5));
  EXPECT_EQ(FramePacer::Name(pacer.pace()), std::string("active"));
  Run(1.0);
  EXPECT_EQ(FramePacer::Name(pacer.pace()), std::string("ambient"));
  EXPECT_LE(Run(1.0), static_cast<int>(1.0 / pacer.settings().ambientInterval) + 1);
  pacer.NoteInput();
  // Input must lift the limit at once, without waiting for the current ambient interval to run
  // out.
  EXPECT_EQ(Run(1.0 / 60.0), 1) << "the frame after the input";
  EXPECT_EQ(Run(1.0), 60);
}

TEST_F(FramePacerTest, AChangeThatBreaksAStillScreenIsDrawnAtOnceEvenWhenQuiet) {
  GoQuiet();
  // A counter ticking once a second on an otherwise still screen.
  int draws = 0, ticks = 0;
  for (int i = 1; i <= 5 * 60; ++i) {
    now += 1.0 / 60.0;
    const bool tick = i % 60 == 0;
    ticks += tick;
    if (pacer.MayDraw() && pacer.ShouldDraw(tick)) {
      ++draws;
      // Ticks fall on frames 60, 120 and so on to 300; the five draws must land on those very
      // frames, neither late nor extra.
      EXPECT_TRUE(tick) << "frame " << i;
    }
  }
  EXPECT_EQ(draws, ticks);
}

TEST_F(FramePacerTest, AHiddenWindowDrawsNothingAndItsRestoreDrawsTheFirstFrameWhatever) {
  Run(1.0);
  pacer.SetVisibility(Visibility::Hidden);
  EXPECT_FALSE(pacer.MayDraw());
  EXPECT_EQ(Run(5.0), 0);
  pacer.SetVisibility(Visibility::Focused);
  // The frame is unchanged, yet it must be drawn because the window was hidden; the still second
  // after it draws nothing.
  EXPECT_EQ(Run(1.0 / 60.0, [](int) { return false; }), 1);
  EXPECT_EQ(Run(1.0, [](int) { return false; }), 0);
}

TEST_F(FramePacerTest, ARequestedFrameIsDrawnThoughNothingChanged) {
  GoQuiet();
  // Changing frames hold the quiet pacer to its ambient rate before the request arrives.
  Run(1.0);
  pacer.RequestFrame();
  EXPECT_EQ(Run(1.0 / 60.0, [](int) { return false; }), 1);
}

}  // namespace
