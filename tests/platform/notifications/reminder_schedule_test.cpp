/*
 * Sends reminders through the schedule file and back: Update hands a callback the list to change,
 * and Read returns what was stored, ordered by fire time. Put and Remove work on a list in memory,
 * so a change reaches the file only when made inside Update.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/notifications/reminder_schedule.h"
#include "support/test_world.h"

namespace {

using platform::ReminderSchedule;
using platform::ScheduledReminder;

class ReminderScheduleTest : public ::testing::Test {
 protected:
  testing_support::TestWorld world_;
  ReminderSchedule schedule_{world_.dataDir() / "reminders"};
};

TEST_F(ReminderScheduleTest, HostileTextsComeBackByteForByte) {
  // The fire times run 2000, 1000, 3000, so reading gives the entries at 1, 0 and 2.
  const std::vector<ScheduledReminder> stored = {
      {1, 2000, "It's \"quoted\"; rm -rf ~", "line one\nline two\ttab"},
      {2, 1000, "$HOME `id` %s %n \\", "--help"},
      {3, 3000, "Drachen \xC3\xBC\xE2\x9C\xA8", ""},
  };
  schedule_.Update([&](auto& reminders) {
    for (const auto& r : stored) ReminderSchedule::Put(reminders, r);
  });
  const auto read = schedule_.Read();
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0], stored[1]) << "sorted by fire time";
  EXPECT_EQ(read[1], stored[0]);
  EXPECT_EQ(read[2], stored[2]);
}

TEST_F(ReminderScheduleTest, PuttingAnIdAgainReplacesItsReminder) {
  schedule_.Update([](auto& reminders) { ReminderSchedule::Put(reminders, {4, 100, "first", "m"}); });
  schedule_.Update([](auto& reminders) { ReminderSchedule::Put(reminders, {4, 200, "second", "m"}); });
  const auto read = schedule_.Read();
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].title, "second");
}

TEST_F(ReminderScheduleTest, RemoveSaysWhetherThereWasOne) {
  std::vector<ScheduledReminder> reminders = {{1, 1, "a", "b"}};
  EXPECT_FALSE(ReminderSchedule::Remove(reminders, 2));
  EXPECT_TRUE(ReminderSchedule::Remove(reminders, 1));
  EXPECT_TRUE(reminders.empty());
}

TEST_F(ReminderScheduleTest, ADamagedFileReadsAsEmptyAndIsReplacedByTheNextChange) {
  // Cut-off JSON, a list where an object belongs, an id of the wrong type, and bytes that are not
  // JSON. Each round overwrites the good file left by the round before, so the cases do not lean
  // on one another.
  for (const char* damaged : {"{\"reminders\": [", "[]", "{\"reminders\":[{\"id\":\"one\"}]}", "\x01\x02"}) {
    SCOPED_TRACE(damaged);
    std::ofstream(schedule_.File(), std::ios::binary | std::ios::trunc) << damaged;
    EXPECT_TRUE(schedule_.Read().empty());
    schedule_.Update([](auto& reminders) { ReminderSchedule::Put(reminders, {1, 5, "t", "m"}); });
    EXPECT_EQ(schedule_.Read().size(), 1u);
  }
}

TEST_F(ReminderScheduleTest, TextsThatAreNotUtf8AreStillWritten) {
  schedule_.Update([](auto& reminders) { ReminderSchedule::Put(reminders, {1, 5, "bad \xFF byte", "m"}); });
  const auto read = schedule_.Read();
  ASSERT_EQ(read.size(), 1u);
  // 0xFF cannot occur in UTF-8, which JSON text needs, so that one byte comes back as EF BF BD,
  // the replacement character U+FFFD; the rest of the title is kept.
  EXPECT_EQ(read[0].title, "bad \xEF\xBF\xBD byte");
}

}  // namespace
