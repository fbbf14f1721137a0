/*
 * Drives a countdown timer through simulated time and checks what the player sees (label, fill
 * image, icon) and in which order the end is announced. The fixture wires a Timer to three child
 * widgets and records "Callback" and "OnEnd" in one list, so their order can be compared. Tests
 * start the timer, step the world and read the widgets. A table at the end checks the text format
 * without running a countdown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/timer.h"
#include "engine/engine.h"
#include "engine/time.h"
#include "support/test_world.h"

namespace {

using brimvale::Timer;

class CountdownTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* object = engine::CreateGameObject("Boost Timer");
    timer = &object->AddComponent<Timer>();
    label = &engine::CreateGameObject("label", object)->AddComponent<engine::ui::Text>();
    fill = &engine::CreateGameObject("fill", object)->AddComponent<engine::ui::Image>();
    icon = &engine::CreateGameObject("icon", object)->AddComponent<engine::ui::Image>();
    // Switched off here so that LongCountdownShowsHoursUntilItEnds can see StartTimer switch it
    // on.
    icon->SetEnabled(false);
    timer->remainingTimeText = label;
    timer->countdownImage = fill;
    timer->timerIcon = icon;
    onEnd = timer->OnEnd.Connect([this] { events.push_back("OnEnd"); });
  }
  void Start(float seconds) {
    timer->StartTimer(seconds, "art/icons/boost.svg", [this] { events.push_back("Callback"); });
  }

  testing_support::TestWorld world;
  Timer* timer = nullptr;
  engine::ui::Text* label = nullptr;
  engine::ui::Image* fill = nullptr;
  engine::ui::Image* icon = nullptr;
  std::vector<std::string> events;
  // Declared last and so destroyed first, while the world and the event list it writes to still
  // exist.
  engine::Subscription onEnd;
};

// 3700 s is 1 h, 1 min and 40 s. After 101 s, 3599 s remain, which is under an hour but still
// shown with hours.
TEST_F(CountdownTimerTest, LongCountdownShowsHoursUntilItEnds) {
  Start(3700.0f);
  EXPECT_EQ(label->text, "01:01:40");
  EXPECT_EQ(icon->sprite, "art/icons/boost.svg");
  EXPECT_TRUE(icon->enabled());
  world.Step(101.0);
  EXPECT_EQ(label->text, "00:59:59");  // the form follows the length, not what remains
}

TEST_F(CountdownTimerTest, ShortCountdownShowsMinutesAndSeconds) {
  Start(125.0f);
  EXPECT_EQ(label->text, "2:05");
  world.Step(65.0);
  EXPECT_EQ(label->text, "1:00");
  EXPECT_NEAR(fill->fillAmount(), 1.0f - 65.0f / 125.0f, 1e-3f);
}

// The steps of 0.9 s and 0.2 s pass the one-second mark together. Calling StartTimer without
// arguments reuses the length and the callback, so the second run adds two more events.
TEST_F(CountdownTimerTest, EndsOnceWithCallbackBeforeOnEndAndCanBeRestarted) {
  Start(1.0f);
  world.Step(0.9);
  EXPECT_TRUE(events.empty());
  world.Step(0.2);
  EXPECT_EQ(events, (std::vector<std::string>{"Callback", "OnEnd"}));
  EXPECT_FALSE(timer->running);
  EXPECT_EQ(label->text, "0:00");
  world.Step(2.0);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_TRUE(timer->enabled());  // idle, not switched off

  timer->StartTimer();
  EXPECT_TRUE(timer->running);
  EXPECT_EQ(label->text, "0:01");
  world.Step(1.1);
  EXPECT_EQ(events.size(), 4u);
}

TEST_F(CountdownTimerTest, RunsOnGameTimeAndHonoursPause) {
  Start(10.0f);
  engine::Time::SetTimeScale(0.0f);
  world.Step(30.0);
  EXPECT_FLOAT_EQ(timer->t, 0.0f);
  EXPECT_EQ(label->text, "0:10");
  engine::Time::SetTimeScale(1.0f);
  timer->SetPaused(true);
  world.Step(30.0);
  EXPECT_TRUE(events.empty());
  timer->SetPaused(false);
  world.Step(10.1);
  EXPECT_EQ(events.size(), 2u);
}

// After 1 of 4 seconds the fill is 0.25; without the inversion it would be 0.75.
TEST_F(CountdownTimerTest, InvertedFillGrows) {
  timer->invertCountdownGraphic = true;
  Start(4.0f);
  world.Step(1.0);
  EXPECT_NEAR(fill->fillAmount(), 0.25f, 1e-3f);
}

// SetProgress takes elapsed time: 40 of 100 s leaves 60 s, and the label changes at once. AddTime
// then leaves 90 s, and the label is read after one more frame.
TEST_F(CountdownTimerTest, ProgressIsElapsedTimeAndRestoresTheLabel) {
  Start(100.0f);
  world.Step(10.0);
  EXPECT_NEAR(timer->GetProgress(), 10.0f, 1e-3f);
  timer->SetProgress(40.0f);
  EXPECT_EQ(label->text, "1:00");
  timer->AddTime(30.0f);
  world.Step(1.0 / 60.0);
  EXPECT_EQ(label->text, "1:30");
}

// In this mode time itself counts down and t stays at 0, so GetProgress and SetProgress work with
// the seconds left instead of the seconds elapsed.
TEST_F(CountdownTimerTest, WithoutFixedDurationTimeIsWhatRemains) {
  timer->fixedDuration = false;
  Start(3.0f);
  world.Step(1.0);
  EXPECT_NEAR(timer->time, 2.0f, 1e-3f);
  EXPECT_FLOAT_EQ(timer->t, 0.0f);
  EXPECT_NEAR(timer->GetProgress(), 2.0f, 1e-3f);
  timer->SetProgress(1.0f);
  EXPECT_EQ(label->text, "0:01");
  world.Step(1.1);
  EXPECT_EQ(events, (std::vector<std::string>{"Callback", "OnEnd"}));
  EXPECT_EQ(label->text, "0:00");
}

TEST_F(CountdownTimerTest, ForceStopEndsOnlyARunningTimer) {
  timer->ForceStop();
  EXPECT_TRUE(events.empty());
  Start(50.0f);
  timer->ForceStop();
  EXPECT_EQ(events, (std::vector<std::string>{"Callback", "OnEnd"}));
  EXPECT_FALSE(timer->running);
  world.Step(60.0);
  EXPECT_EQ(events.size(), 2u);
}

struct FormatCase {
  float length;
  float shown;
  bool convert;
  const char* text;
};

class TimeLengthToStringTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TimeLengthToStringTest, FormsDependOnTheTimersLength) {
  testing_support::TestWorld world;
  auto& timer = engine::CreateGameObject("t")->AddComponent<Timer>();
  timer.time = GetParam().length;
  timer.convertTime = GetParam().convert;
  EXPECT_EQ(timer.TimeLengthToString(GetParam().shown), GetParam().text);
}

// The length picks the form and the shown value fills it: a length of 3599.9 gives "60:00" for
// 3600 s, while a length of 3600 gives "00:01:00" for 59.6 s. Seconds are rounded to the nearest
// whole number and negatives become zero. Without conversion the rounded number stands alone.
INSTANTIATE_TEST_SUITE_P(Values, TimeLengthToStringTest,
                         ::testing::Values(FormatCase{100, 0, true, "0:00"}, FormatCase{100, 59.4f, true, "0:59"},
                                           FormatCase{100, 59.6f, true, "1:00"},
                                           FormatCase{3599.9f, 3600, true, "60:00"},
                                           FormatCase{3600, 59.6f, true, "00:01:00"},
                                           FormatCase{7200, 7199, true, "01:59:59"},
                                           FormatCase{100, -0.4f, true, "0:00"},
                                           FormatCase{100, -3.0f, true, "0:00"},
                                           FormatCase{100, 12.6f, false, "13"}));

}  // namespace
