/*
 * Checks which reminders the handler plans for a given local time, and when it schedules and
 * cancels them on the phone. One table of times drives both the planning function on its own and
 * the whole path from an application pause to the plugin. The remaining tests follow the handler
 * through quitting, resuming, scene changes and the two ways of turning notifications off. Sent
 * keeps every request made, Pending drops the cancelled ones, and Cancelled grows with each
 * cancelled id, so the tests pick the record that fits the question.
 */
#include <set>

#include "core/data/game_data_reader.h"
#include "core/data/notification_data.h"
#include "notify/notification_fixture.h"
#include "ui/options_menu.h"

namespace notify_tests {
namespace {

using brimvale::NotificationHandler;
using platform::LocalDateTime;

struct Expected {
  int id;
  LocalDateTime at;
};

// The reminders are compared by position, so their order is part of what is expected.
struct PauseCase {
  const char* name;
  LocalDateTime now;
  std::vector<Expected> reminders;  // in scheduling order
};

// Covers three parts of the day. At 06:30 and 23:15 an extra reminder with id 0 falls on the next
// 17:00, and ids 1 to 5 follow at 08:00 on the days after it. At 14:10 there is no id 0, and ids 1
// to 5 keep the time of the pause. 08:00 sharp already belongs to this middle part. In the last
// case id 0 lands on 30 June and id 1 on 1 July.
const PauseCase kPauseCases[] = {
    {"EarlyMorningGives1700TodayThen0800OnTheNextFiveDays",
     {2026, 6, 10, 6, 30, 0},
     {{0, {2026, 6, 10, 17, 0, 0}},
      {1, {2026, 6, 11, 8, 0, 0}},
      {2, {2026, 6, 12, 8, 0, 0}},
      {3, {2026, 6, 13, 8, 0, 0}},
      {4, {2026, 6, 14, 8, 0, 0}},
      {5, {2026, 6, 15, 8, 0, 0}}}},
    {"LateEveningGives1700TomorrowThen0800OnDaysTwoToSix",
     {2026, 6, 10, 23, 15, 0},
     {{0, {2026, 6, 11, 17, 0, 0}},
      {1, {2026, 6, 12, 8, 0, 0}},
      {2, {2026, 6, 13, 8, 0, 0}},
      {3, {2026, 6, 14, 8, 0, 0}},
      {4, {2026, 6, 15, 8, 0, 0}},
      {5, {2026, 6, 16, 8, 0, 0}}}},
    {"AfternoonGivesTheSameTimeOnTheNextFiveDaysAndNoExtra",
     {2026, 6, 10, 14, 10, 0},
     {{1, {2026, 6, 11, 14, 10, 0}},
      {2, {2026, 6, 12, 14, 10, 0}},
      {3, {2026, 6, 13, 14, 10, 0}},
      {4, {2026, 6, 14, 14, 10, 0}},
      {5, {2026, 6, 15, 14, 10, 0}}}},
    {"EightOClockSharpKeepsItsTime",
     {2026, 6, 10, 8, 0, 0},
     {{1, {2026, 6, 11, 8, 0, 0}},
      {2, {2026, 6, 12, 8, 0, 0}},
      {3, {2026, 6, 13, 8, 0, 0}},
      {4, {2026, 6, 14, 8, 0, 0}},
      {5, {2026, 6, 15, 8, 0, 0}}}},
    {"LateEveningAtAMonthsEndRollsIntoTheNextMonth",
     {2026, 6, 29, 23, 59, 30},
     {{0, {2026, 6, 30, 17, 0, 0}},
      {1, {2026, 7, 1, 8, 0, 0}},
      {2, {2026, 7, 2, 8, 0, 0}},
      {3, {2026, 7, 3, 8, 0, 0}},
      {4, {2026, 7, 4, 8, 0, 0}},
      {5, {2026, 7, 5, 8, 0, 0}}}},
};

// Goes through epoch seconds, so day and month ends need no handling of their own: from 23:59:30
// on 29 June to 17:00 on 30 June is 30 + 61200 = 61230.
long long SecondsBetween(const LocalDateTime& from, const LocalDateTime& to) {
  return static_cast<long long>(platform::TamperResistantClock::ToEpochSeconds(to) -
                                platform::TamperResistantClock::ToEpochSeconds(from));
}

class PauseTimes : public NotificationFixture, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseTimes, APauseSchedulesTheRemindersOfItsTimeOfDayOnThePhone) {
  const PauseCase& c = GetParam();
  Start(c.now);
  Pause(true);
  const auto& sent = Plugin().Sent();
  // Stops the test on a different count, since the loop uses one index for both lists.
  ASSERT_EQ(sent.size(), c.reminders.size());
  for (std::size_t i = 0; i < sent.size(); ++i) {
    SCOPED_TRACE("reminder " + std::to_string(sent[i].id));
    EXPECT_EQ(sent[i].id, c.reminders[i].id);
    EXPECT_EQ(sent[i].delaySeconds, SecondsBetween(c.now, c.reminders[i].at));
    EXPECT_EQ(sent[i].message, NotificationHandler::kMessage);
    EXPECT_TRUE(sent[i].vibrate);
    EXPECT_EQ(sent[i].smallIcon, "Dragon");
    EXPECT_EQ(sent[i].largeIcon, "app_icon");
  }
}

// Needs no Start: the time is passed in and PlanReminders is called without a handler. A failure
// here points to the planning, while one only in the test above points to the way to the phone.
TEST_P(PauseTimes, ThePlanNamesTheSameLocalTimes) {
  const PauseCase& c = GetParam();
  const auto planned = NotificationHandler::PlanReminders(platform::TamperResistantClock::ToEpochSeconds(c.now));
  ASSERT_EQ(planned.size(), c.reminders.size());
  for (std::size_t i = 0; i < planned.size(); ++i) {
    EXPECT_EQ(planned[i].id, c.reminders[i].id);
    EXPECT_EQ(planned[i].at, c.reminders[i].at) << "reminder " << planned[i].id;
  }
}

// Names each case in the test output. GoogleTest accepts only letters, digits and underscores
// here, and the names must differ.
INSTANTIATE_TEST_SUITE_P(TimesOfDay, PauseTimes, ::testing::ValuesIn(kPauseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NotificationPlan, DelaysDropTheFractionOfASecond) {
  const double now = platform::TamperResistantClock::ToEpochSeconds({2026, 6, 10, 14, 10, 0}) + 0.75;
  const auto planned = NotificationHandler::PlanReminders(now);
  ASSERT_FALSE(planned.empty());
  // The reminder is set for 14:10:00 sharp tomorrow, without the 0.75. The gap is 86399.25 s,
  // which becomes 86399.
  EXPECT_EQ(planned.front().delaySeconds, 86400 - 1);
}

TEST_F(NotificationFixture, QuittingSchedulesLikeAPause) {
  Start({2026, 6, 10, 14, 10, 0});
  world_.engine().BroadcastApplicationQuit();
  EXPECT_EQ(Plugin().Pending().size(), 5u);
}

TEST_F(NotificationFixture, ResumingCancelsIdsZeroToFive) {
  Start({2026, 6, 10, 6, 30, 0});
  Pause(true);
  ASSERT_EQ(Plugin().Pending().size(), 6u);
  // Start has already cancelled the six ids once, so only the entries added after this point
  // belong to the resume.
  const auto cancelledBefore = Plugin().Cancelled().size();
  Pause(false);
  EXPECT_TRUE(Plugin().Pending().empty());
  const std::vector<int> cancelled(Plugin().Cancelled().begin() + static_cast<long>(cancelledBefore),
                                   Plugin().Cancelled().end());
  EXPECT_EQ(cancelled, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(NotificationFixture, StartingTheGameCancelsWhatTheLastRunLeftOnlyOnce) {
  Start({2026, 6, 10, 14, 10, 0});
  // These six come from the first handler starting up. The count is still six after the second
  // load, so the handler there cancels nothing.
  EXPECT_EQ(Plugin().Cancelled(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  world_.LoadScene(0);  // a second scene in the same run is not a return
  world_.StepFrames(1);
  EXPECT_EQ(Plugin().Cancelled().size(), 6u);
}

TEST_F(NotificationFixture, SwitchedOffPausesScheduleNothingButResumingStillCancels) {
  Start({2026, 6, 10, 14, 10, 0});
  Handler().SetNotificationsActive(false);
  EXPECT_FALSE(Handler().NotificationsActive());
  const auto cancelledBefore = Plugin().Cancelled().size();
  // Six come from Start and six from the switch.
  EXPECT_EQ(cancelledBefore, 12u) << "the switch cancels ids 0 to 5 at once";
  Pause(true);
  world_.engine().BroadcastApplicationQuit();
  // Uses Sent and not Pending, which would also be empty if reminders had been scheduled and then
  // cancelled.
  EXPECT_TRUE(Plugin().Sent().empty());
  Pause(false);
  EXPECT_EQ(Plugin().Cancelled().size(), cancelledBefore + 6);
}

TEST_F(NotificationFixture, SwitchedBackOnSchedulesAgain) {
  Start({2026, 6, 10, 14, 10, 0});
  Handler().SetNotificationsActive(false);
  Handler().SetNotificationsActive(true);
  Pause(true);
  // The pause at 14:10 falls in the middle part of the day, which has five reminders and no id 0.
  EXPECT_EQ(Plugin().Pending().size(), 5u);
}

TEST_F(NotificationFixture, TheOptionsSwitchHoldsForTheHandlersOfLaterScenes) {
  Start({2026, 6, 10, 14, 10, 0});
  brimvale::OptionsMenu::SetNotificationsActive()(false);
  EXPECT_FALSE(Handler().NotificationsActive());
  world_.LoadScene(0);  // a battle and back: every scene brings a handler of its own
  world_.StepFrames(1);
  // This is a different handler from the one that was switched off, so the setting has to be kept
  // outside the handler object.
  EXPECT_FALSE(Handler().NotificationsActive());
  world_.engine().BroadcastApplicationQuit();
  EXPECT_TRUE(Plugin().Sent().empty());
}

TEST_F(NotificationFixture, WithoutNotificationsAvailableNothingIsScheduledOrCancelled) {
  Start({2026, 6, 10, 6, 30, 0}, false);
  Pause(true);
  Pause(false);
  world_.engine().BroadcastApplicationQuit();
  Handler().SetNotificationsActive(false);
  EXPECT_TRUE(Plugin().Sent().empty());
  // In the other tests starting, resuming and switching off each cancel six ids. Here none of them
  // does, so the flag blocks cancelling as well as scheduling.
  EXPECT_TRUE(Plugin().Cancelled().empty());
  EXPECT_EQ(Plugin().CancelAllCount(), 0);
}

TEST_F(NotificationFixture, TitlesComeFromTheShippedList) {
  Start({2026, 6, 10, 6, 30, 0});
  const auto shipped = brimvale::GameDataReader::Read<brimvale::NotificationData>("NotificationData").Notifications;
  ASSERT_FALSE(shipped.empty());
  EXPECT_EQ(Handler().notificationStrings, shipped);
  const std::set<std::string> titles(shipped.begin(), shipped.end());
  // At 06:30 each pause sends six reminders, so four pauses give 24 titles. The resumes cancel
  // them, but Sent still lists them all.
  for (int pause = 0; pause < 4; ++pause) {
    Pause(true);
    Pause(false);
  }
  std::set<std::string> used;
  for (const auto& request : Plugin().Sent()) {
    EXPECT_TRUE(titles.count(request.title)) << request.title;
    used.insert(request.title);
  }
  // Asks only for two different titles, since the same one may be picked more than once.
  EXPECT_GT(used.size(), 1u) << "24 picks from the list should not all be the same title";
}

}  // namespace
}  // namespace notify_tests
